#pragma once

#include <cstdint>
#include <string>

#include "core/mapping.h"

// A MIDI short message packed as the output takes it: status in bits 0-7, first data byte in bits
// 8-15, second data byte in bits 16-23, bits 24-31 zero.
std::uint32_t PackShortMsg(std::uint8_t status, std::uint8_t data1, std::uint8_t data2);

// The message for an axis position (0 to 65535, as the driver reports it) under a mapping. The
// status byte is Event OR Channel modulo 16. Neither encoder tests the Event: the caller sends
// only for one that SendsMessages.
std::uint32_t MakeMoveMsg(std::uint16_t position, const MoveMsg& mapping);

// The message for a button: its Up value when released is set, else its Down value.
std::uint32_t MakeButtonMsg(bool released, const ButtonMsg& mapping);

// The number the main window shows for a sent axis message, formatted "%3d" (at most 5 chars).
std::string ShowValue(std::uint32_t message);
