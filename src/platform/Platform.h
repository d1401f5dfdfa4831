// The local stand-ins for the outside services, installed into a runtime: advertising, analytics,
// local notifications, the daily-reward calendar and the aim tracker. Each is found afterwards with
// runtime.service<T>().
#pragma once

namespace ws {

class Runtime;

void installPlatform(Runtime& runtime);

}  // namespace ws
