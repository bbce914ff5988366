// Test hooks of the system services: a fresh host environment and a cleared quit request.
#include "htesting.h"
#include "sys_internal.h"
#include "thread_internal.h"

void hsys_reload_for_tests(void) {
    hsys_detail::reload_env();
}

void hsys_unload_for_tests(void) {
    hsys_detail::unload_env();
}

void hthr_reset_quit_for_tests(void) {
    hthr_detail::reset_quit();
}
