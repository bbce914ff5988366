// Runs a test's body in a child process with user and mount namespaces of its own, where it may
// mount file systems (a small tmpfs for a full disk) as root, whoever runs the test.
#pragma once

#include <functional>
#include <string>

namespace testsupport {

struct NamespaceOutcome {
    bool ran = false; // false: the system granted no namespaces, for the reason in text
    std::string text; // what body returned ("" for success), or how the child died
};

NamespaceOutcome InNamespaces(const std::function<std::string()>& body);

} // namespace testsupport
