#pragma once

// The filter streams of the storage layer, for units that use several of them.
#include "storage/BufferStream.h"
#include "storage/CryptStream.h"
#include "storage/DataStream.h"
#include "storage/FilterStream.h"
#include "storage/Stream.h"
#include "storage/TextStream.h"
