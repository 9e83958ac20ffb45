#pragma once
// The registers of the rooms above that the look-ups and the search windows' own filters read: the
// rooms that define them install their classes at start (core/data/ClasseDeCima.h).

namespace qv::core::gui {

// The persons a look-up by code or a person search offers (a document's parties, a vehicle's driver,
// a tyre's supplier): inactive ones too, so a record that names a person since made inactive still
// finds him by the code it shows. The register installs its person class with the class's own
// filter of active persons off.
struct PapelPessoaComInativas {
  static constexpr const char* kClasse = "TPessoa";
};
// The network's tags, offered by the tag filter of a search.
struct PapelTags {
  static constexpr const char* kClasse = "TTags";
};

}  // namespace qv::core::gui
