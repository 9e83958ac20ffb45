#pragma once
// The national platform's business rules of the reform's group of the DPS (the RTC layout's annex VI,
// "RN DPS - RTC_IBSCBS", v1.02.01), as a table a DPS is checked against after its schema and signature: each
// rule its error code and message as published (the annex leaves many codes as "EXXX": they are kept so), and
// its condition over the DPS's XML. The national platform's stand-in answers the first rule a DPS breaks; the
// program checks its DPS with the same table before it sends it, and lists every rule broken. The tables the
// rules read are the program's own: the operation indicators and the correlation of items and NBS
// (IbsCbsNFSe.h), the CST and classification tables of the IBS and the CBS (engines/regras/RegrasIbsCbs.h).

#include <functional>
#include <string>
#include <vector>

namespace dfe::regras {
class Documento;
}

namespace nfse::nacional::regras {

// What the platform knows that the DPS does not say.
struct Contexto {
  // Whether a key names an NFS-e the platform issued (rules of the referenced notes); without it, a key of
  // 50 digits passes.
  std::function<bool(const std::string& chave)> notaExiste;
};

struct Regra {
  const char* codigo;    // "E0901", or "EXXX" where the annex gives none yet
  const char* mensagem;  // as published
  bool (*falha)(const dfe::regras::Documento& dps, const Contexto& ctx);
};

struct Rejeicao {
  std::string codigo;
  std::string mensagem;
};

// The DPS's rules in the annex's order. The group's absence where the provider owes it is the first (the annex
// gives it no code of its own: without the group there is no indicator, and it is answered with cIndOp's).
const std::vector<Regra>& RegrasIbsCbsDPS();

// The rules the DPS (its XML, root DPS) breaks, in order; the first only when `todas` is false. A text that
// is no DPS breaks none.
std::vector<Rejeicao> Confere(const std::string& dps, const Contexto& ctx, bool todas = true);

// The layout's note on the group, said beside the absent group's refusal.
inline constexpr const char* kNotaGrupo =
    "Grupo do IBS e da CBS não informado na DPS: obrigatório desde 2026, e para os optantes do Simples Nacional a "
    "partir de 2027.";

}  // namespace nfse::nacional::regras
