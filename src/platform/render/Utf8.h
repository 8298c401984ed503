#pragma once
// The UTF-8 helpers live in the core module (the log and the JSON readers repair text with them).
#include "platform/core/Utf8.h"
