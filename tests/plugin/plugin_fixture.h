// The plug-in fixture lives in tests/common for both plug-ins' tests.
#pragma once

#include "tests/common/plugin_fixture.h"
