#pragma once

// The white space that CByteText and CWideText trim: exactly space, tab,
// line feed and carriage return.
template <typename Unit>
constexpr bool IsTrimmedWhiteSpace(Unit unit) {
    return unit == Unit(' ') || unit == Unit('\t') || unit == Unit('\n') || unit == Unit('\r');
}

// The number of white-space units at the end of [data, data + length).
template <typename Unit>
long long CountTrailingWhiteSpace(const Unit* data, long long length) {
    long long count = 0;
    while (count < length && IsTrimmedWhiteSpace(data[length - 1 - count])) {
        ++count;
    }
    return count;
}

// The number of white-space units at the start of [data, data + length).
template <typename Unit>
long long CountLeadingWhiteSpace(const Unit* data, long long length) {
    long long count = 0;
    while (count < length && IsTrimmedWhiteSpace(data[count])) {
        ++count;
    }
    return count;
}
