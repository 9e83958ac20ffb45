#pragma once
// The registers of the rooms above that the session's own windows (users, company configuration)
// read: the rooms that define them install their classes at start (core/data/ClasseDeCima.h).

namespace qv::app {

// The employee a user is linked to, chosen among the persons.
struct PapelPessoa {
  static constexpr const char* kClasse = "TPessoa";
};
// The company's accounts: the one that receives Pix, the configurations' default accounts.
struct PapelConta {
  static constexpr const char* kClasse = "TConta";
};
// The CNAE list of the configuration's service defaults.
struct PapelCnae {
  static constexpr const char* kClasse = "TCnae";
};
// The configurations' default cost centres.
struct PapelCentroCusto {
  static constexpr const char* kClasse = "TCentroCusto";
};
// The card administrators of the point of sale's quick cash desk and of the NF-e's payment lines.
struct PapelAdministradora {
  static constexpr const char* kClasse = "TAdministradora";
};
// The fleet's vehicles: the CT-e OS default vehicle, the NF-e carrier's, the CT-e import's by plate, the MDF-e's.
struct PapelVeiculo {
  static constexpr const char* kClasse = "TVeiculo";
};
// The banks of the installation's list (reference rows: no room defines a class of its own).
struct PapelBanco {
  static constexpr const char* kClasse = "TBanco";
  static constexpr bool kRegistroSimples = true;
};

}  // namespace qv::app
