#pragma once
// The program's clock. Brazil keeps its legal time by state (four standard offsets since daylight
// saving time ended in 2019), and the machine may keep UTC or another state's zone. Once the program
// follows a company's state, the process's local time is that state's legal time: Date::Hoje,
// Time::Agora, DateTime::Agora, Qt's current dates and the logs all read it, so what the program
// stamps and shows agrees with what the fiscal documents carry.

#include <optional>
#include <string_view>

namespace qv::data {

// The standard offset of a state from UTC in minutes ("SP" -> -180, "AC" -> -300); nullopt for a text
// that is not a state.
std::optional<int> FusoDaUF(std::string_view uf);

// Called once by the program at start, before any other thread: from then on UsaRelogioDaUF changes
// the process's zone. Without it (tests, tools) the machine's zone is kept.
void PreparaRelogio();
// The process's local time becomes the state's legal time; an empty or unknown state puts back the
// machine's own zone.
void UsaRelogioDaUF(std::string_view uf);
// Whether the process's local time is a state's legal time (a company's clock) rather than the
// machine's own zone.
bool RelogioDaUFEmUso();

}  // namespace qv::data
