#pragma once
// Registration of Qt Test classes, so that one program per area runs them all.
#include <QObject>
#include <functional>
#include <memory>
#include <vector>

namespace mirevo::test {

using TestFactory = std::function<std::unique_ptr<QObject>()>;

std::vector<std::pair<const char*, TestFactory>>& registry();

struct Registrar {
    Registrar(const char* name, TestFactory f) { registry().emplace_back(name, std::move(f)); }
};

} // namespace mirevo::test

#define MIREVO_TEST(Class)                                                                         \
    static ::mirevo::test::Registrar registrar_##Class(#Class,                                     \
                                                       [] { return std::make_unique<Class>(); });
