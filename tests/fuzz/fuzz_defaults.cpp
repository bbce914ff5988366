// Sanitizer settings that every fuzz target starts with (ASAN_OPTIONS still overrides them).
//
// Freed memory stays poisoned for the last 16 MiB freed instead of 256: an input of a few KiB
// frees far less than that, so a use after free within it is still caught, while the
// allocator no longer walks a quarter of a gigabyte of fresh pages and faults each in again.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=16";
}
