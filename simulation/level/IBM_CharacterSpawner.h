#pragma once
// IBM_CharacterSpawner: the level's character spawner as the environment
// editor (the world view) needs it: every character is switched off while the restaurant is
// edited and on again afterwards. Installed statically by its implementer;
// non-owning, null uninstalls. Main thread only.
class IBM_CharacterSpawner {
 public:
  virtual ~IBM_CharacterSpawner() = default;
  virtual void DisableCharacters() = 0;
  virtual void EnableCharacters() = 0;

  static void SetInstance(IBM_CharacterSpawner* spawner) { instance = spawner; }
  static IBM_CharacterSpawner* Instance() { return instance; }

 private:
  static inline IBM_CharacterSpawner* instance = nullptr;
};
