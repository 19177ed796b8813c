#pragma once
// BaseUtils lives with the other shared helpers; this path stays for the
// component code that includes it.
#include "core/helpers/BaseUtils.h"
