/*
 * Reads and builds device-names records: a header of four little-endian words (driver, device and
 * port offsets, then the flags) followed by NUL-terminated 8-bit strings. Reading checks every
 * offset and every string against the record's size. The block overload locks a global block and
 * hands its bytes to the same reader. Building lays the strings out back to back after the header.
 */
#include "platform/core/devnames.h"

#include <cstring>
#include <limits>

namespace {

std::optional<QByteArray> stringAt(const unsigned char* record, std::size_t size, WORD offset)
{
    // An offset inside the header, or at or past the end, is refused, so a string never overlaps
    // the header words.
    if (offset < DEVNAMES_HEADER_SIZE || offset >= size)
        return std::nullopt;
    // The search for the terminator is bounded by the bytes left, so an unterminated string fails
    // instead of reading on.
    const void* end = std::memchr(record + offset, '\0', size - offset);
    if (!end)
        return std::nullopt;
    const auto length = static_cast<const unsigned char*>(end) - (record + offset);
    return QByteArray(reinterpret_cast<const char*>(record + offset), length);
}

} // namespace

std::optional<DevNamesStrings> ReadDevNames(const void* record, std::size_t size)
{
    if (!record || size < DEVNAMES_HEADER_SIZE)
        return std::nullopt;
    const auto* bytes = static_cast<const unsigned char*>(record);
    auto driver = stringAt(bytes, size, ReadWordLE(bytes + 0));
    auto device = stringAt(bytes, size, ReadWordLE(bytes + 2));
    auto port = stringAt(bytes, size, ReadWordLE(bytes + 4));
    if (!driver || !device || !port)
        return std::nullopt;
    return DevNamesStrings{std::move(*driver), std::move(*device), std::move(*port),
                           ReadWordLE(bytes + 6)};
}

std::optional<DevNamesStrings> ReadDevNames(HGLOBAL hDevNames)
{
    const CGlobalLock lock(hDevNames);
    if (!lock)
        return std::nullopt;
    return ReadDevNames(lock.data(), lock.size());
}

HGLOBAL CreateDevNames(const QByteArray& driver, const QByteArray& device, const QByteArray& port,
                       WORD flags)
{
    // For driver "abc", device "P" and port "LPT1:", the offsets are header, header+4 and
    // header+6, and the size is header+12.
    const std::size_t driverOffset = DEVNAMES_HEADER_SIZE;
    const std::size_t deviceOffset = driverOffset + driver.size() + 1;
    const std::size_t portOffset = deviceOffset + device.size() + 1;
    const std::size_t size = portOffset + port.size() + 1;
    // Only the last offset needs checking, because the others are smaller.
    if (portOffset > std::numeric_limits<WORD>::max())
        return nullptr;

    HGLOBAL block = GlobalAlloc(GHND, size);
    const CGlobalLock lock(block);
    if (!lock)
        return GlobalFree(block);
    auto* bytes = static_cast<unsigned char*>(lock.data());
    WriteWordLE(bytes + 0, WORD(driverOffset));
    WriteWordLE(bytes + 2, WORD(deviceOffset));
    WriteWordLE(bytes + 4, WORD(portOffset));
    WriteWordLE(bytes + 6, flags);
    // The block is zero-filled, so every string is already terminated.
    std::memcpy(bytes + driverOffset, driver.constData(), driver.size());
    std::memcpy(bytes + deviceOffset, device.constData(), device.size());
    std::memcpy(bytes + portOffset, port.constData(), port.size());
    return block;
}
