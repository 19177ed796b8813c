#pragma once
// InstallSimulationStaticData: makes the client config accessor create the
// simulation's static data (the action trees, the proxy kinds) at each of
// its initialisations. The app calls it once, before the first config load;
// tests that load content call it too.
void InstallSimulationStaticData();
// Leaves the accessor making none of them again (an app that shuts down
// leaves no maker behind for whatever loads configs next).
void UninstallSimulationStaticData();
