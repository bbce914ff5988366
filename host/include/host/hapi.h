// Export marker of the host layer's public functions.
#pragma once
#define HOST_API __attribute__((visibility("default")))
