#pragma once
// The record classes of the rooms above that the inbound service notes use, as roles of this room
// (core/data/ClasseDeCima.h): the payables a note's payments become are finance's class, which
// finance installs at its registration.

namespace qv::servicos {

struct PapelTituloPagar {
  static constexpr const char* kClasse = "TTituloPagar";
};

}  // namespace qv::servicos
