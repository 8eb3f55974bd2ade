#pragma once

#include "sdk/HostTypes.h"

/// A point of a path, or an end of a line: points with y downward, and the host's HVDPointFlag.
using KTextPathPoint = HVDPathPoint;
