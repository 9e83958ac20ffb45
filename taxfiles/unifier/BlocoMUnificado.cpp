// The block M merge of both files' settlement and its recomputation on exact two-place amounts.

#include "taxfiles/unifier/UnificadorSpedContribuicoes.h"

#include "platform/text/Texto.h"

#include <optional>

namespace qv::taxfiles::unifier {

namespace {

using data::Currency;

// Joins the head office's and the branch's block M tables into the unified ones, then works the
// contribution settlement out again on the result. UnificaBlocoM follows one rule per register,
// giving the columns that identify a record and the columns to add up; ApuraBlocoM then overwrites
// the credit used, the amounts due and payable and the debits in those same 'U' tables. Both rely
// on each table's current record: the merge leaves it on the record it touched last, and the
// settlement works on that one. The merge has to run first, because the tables it fills are the
// settlement's input.
struct Fusao {
  const char* reg;
  std::vector<const char*> chaves;  // empty: the current record takes every branch record
  std::vector<const char*> somadas;
};

// Names must be spelled as in Leiaute(), where M100 has VL_CRED_DIF but M500 has VL_CRED_DIFER: a
// name the register lacks makes Coluna throw. Rates are left out of the sums, so a merged record
// keeps the rate it already had.
const std::vector<Fusao>& Fusoes() {
  static const std::vector<Fusao> f = {
      {"M100", {"COD_CRED", "IND_CRED_ORI"},
       {"VL_BC_PIS", "VL_CRED", "VL_AJUS_ACRES", "VL_AJUS_REDUC", "VL_CRED_DIF", "VL_CRED_DISP", "VL_CRED_DESC",
        "SLD_CRED"}},
      {"M105", {"NAT_BC_CRED", "CST_PIS"}, {"VL_BC_PIS_TOT", "VL_BC_PIS_CUM", "VL_BC_PIS_NC", "VL_BC_PIS"}},
      {"M200", {},
       {"VL_TOT_CONT_NC_PER", "VL_TOT_CRED_DESC", "VL_TOT_CRED_DESC_ANT", "VL_TOT_CONT_NC_DEV", "VL_RET_NC",
        "VL_OUT_DED_NC", "VL_CONT_NC_REC", "VL_TOT_CONT_CUM_PER", "VL_RET_CUM", "VL_OUT_DED_CUM", "VL_CONT_CUM_REC",
        "VL_TOT_CONT_REC"}},
      {"M205", {"NUM_CAMPO", "COD_REC"}, {"VL_DEBITO"}},
      {"M210", {"COD_CONT"},
       {"VL_REC_BRT", "VL_BC_CONT", "VL_AJUS_ACRES_BC_PIS", "VL_AJUS_REDUC_BC_PIS", "VL_BC_CONT_AJUS", "VL_CONT_APUR",
        "VL_AJUS_ACRES", "VL_AJUS_REDUC", "VL_CONT_DIFER", "VL_CONT_DIFER_ANT", "VL_CONT_PER"}},
      {"M500", {"COD_CRED"},
       {"VL_BC_COFINS", "VL_CRED", "VL_AJUS_ACRES", "VL_AJUS_REDUC", "VL_CRED_DIFER", "VL_CRED_DISP", "VL_CRED_DESC",
        "SLD_CRED"}},
      {"M505", {"NAT_BC_CRED", "CST_COFINS"},
       {"VL_BC_COFINS_TOT", "VL_BC_COFINS_CUM", "VL_BC_COFINS_NC", "VL_BC_COFINS"}},
      {"M600", {},
       {"VL_TOT_CONT_NC_PER", "VL_TOT_CRED_DESC", "VL_TOT_CRED_DESC_ANT", "VL_TOT_CONT_NC_DEV", "VL_RET_NC",
        "VL_OUT_DED_NC", "VL_CONT_NC_REC", "VL_TOT_CONT_CUM_PER", "VL_RET_CUM", "VL_OUT_DED_CUM", "VL_CONT_CUM_REC",
        "VL_TOT_CONT_REC"}},
      {"M605", {"NUM_CAMPO", "COD_REC"}, {"VL_DEBITO"}},
      {"M610", {"COD_CONT"},
       {"VL_REC_BRT", "VL_BC_CONT", "VL_AJUS_ACRES_BC_COFINS", "VL_AJUS_REDUC_BC_COFINS", "VL_BC_CONT_AJUS",
        "VL_CONT_APUR", "VL_AJUS_ACRES", "VL_AJUS_REDUC", "VL_CONT_DIFER", "VL_CONT_DIFER_ANT", "VL_CONT_PER"}},
  };
  return f;
}

std::string Chave(const TTabelaRegistro& t, std::size_t i, const std::vector<const char*>& chaves) {
  // The parent's key comes first, so equal details of different credits stay apart: parent "101|0"
  // with NAT_BC_CRED 01 and CST_PIS 50 gives "101|0|01|50".
  std::string k = t.Pai(i);
  for (const char* c : chaves) k += "|" + std::string(text::Apara(t.Valor(i, c)));
  return k;
}

// R: two places by the ABNT rounding the settlement uses everywhere.
Currency R(Currency v) { return Currency::ArredondaAbnt(v.Raw(), Currency::kEscala, 2); }

}  // namespace

// Appends to the 'U' tables without emptying them, so a second run on the same data would add
// everything again.
void TUnificadorSpedContribuicoes::UnificaBlocoM() {
  for (const auto& f : Fusoes()) {
    const std::string reg = f.reg;
    auto& u = Tabela(reg, 'U');
    const auto& m = Tabela(reg, 'M');
    const auto& fi = Tabela(reg, 'F');
    for (std::size_t i = 0; i < m.Registros().size(); ++i) u.Acrescenta(m.Registros()[i], m.Pai(i));
    for (std::size_t i = 0; i < fi.Registros().size(); ++i) {
      const auto& r = fi.Registros()[i];
      long alvo = -1;
      if (f.chaves.empty()) {
        // With no keys the target is the last head office record. It is -1 when there is none; the
        // first branch record is then appended and later ones add to it.
        alvo = u.Atual();
      } else {
        // Keys match exactly, blanks at the ends aside: a prefix or an empty key would sum one
        // credit into another.
        const std::string k = Chave(fi, i, f.chaves);
        // The search also covers branch records appended in earlier rounds, so two branch records
        // with equal keys end up as one.
        for (std::size_t j = 0; j < u.Registros().size() && alvo < 0; ++j)
          if (Chave(u, j, f.chaves) == k) alvo = static_cast<long>(j);
      }
      if (alvo < 0) {
        u.Acrescenta(r, fi.Pai(i));
        continue;
      }
      const auto a = static_cast<std::size_t>(alvo);
      for (const char* c : f.somadas) {
        std::string& v = u.Valor(a, c);
        v = EscreveValor(LeValor(v) + LeValor(fi.Valor(i, c)));
      }
      // "1" marks a credit that was not used up, as Apura writes it, so one such side is enough to
      // mark the merged credit.
      if (reg == "M100" && u.Valor(a, "IND_DESC_CRED") == "0" && fi.Valor(i, "IND_DESC_CRED") == "1")
        u.Valor(a, "IND_DESC_CRED") = "1";
      // Apura settles the current record, so it must follow the merge and not stay on the last one
      // appended.
      u.DefineAtual(alvo);
    }
  }
}

namespace {

// Stops on an amount LeNumero cannot read and names the field, instead of settling with a guessed
// value.
Currency Estrito(const TTabelaRegistro& t, std::size_t i, const char* coluna) {
  const auto v = LeNumero(t.Valor(i, coluna));
  if (!v)
    throw EUnificacao("Valor numérico inválido no campo " + std::string(coluna) + " do registro " + t.Reg() + ": \"" +
                      t.Valor(i, coluna) + "\".");
  return *v;
}

std::size_t Atual(const TTabelaRegistro& t) {
  if (t.Registros().empty())
    throw EUnificacao("Valor numérico inválido: o registro " + t.Reg() + " falta para a apuração do bloco M.");
  return static_cast<std::size_t>(t.Atual() < 0 ? 0 : t.Atual());
}

// One contribution's settlement: the credit used, the amount due, the amount payable and its debits.
void Apura(TTabelaRegistro& credito, TTabelaRegistro& apuracao, TTabelaRegistro& debitos, bool limpaQuantidade,
           const char* nome) {
  // Nothing of this contribution in either file: nothing to settle.
  if (apuracao.Registros().empty() && credito.Registros().empty() && debitos.Registros().empty()) return;
  // A credit or a debit without its settlement record ends here with an error, since there would
  // be nothing to settle it against.
  const std::size_t a = Atual(apuracao);
  const Currency per = Estrito(apuracao, a, "VL_TOT_CONT_NC_PER");
  if (!credito.Registros().empty()) {
    const auto c = static_cast<std::size_t>(credito.Atual() < 0 ? 0 : credito.Atual());
    // Only M100 has this column; asking for it on M500 would throw.
    if (limpaQuantidade) credito.Valor(c, "ALIQ_PIS_QUANT").clear();
    const Currency d = Estrito(credito, c, "VL_CRED_DISP");
    // The credit used is capped by the contribution of the period. With 150 available against 100
    // due, 100 is used, 50 remains and the indicator is "1"; with 80 available, 80 is used,
    // nothing remains and it is "0".
    const Currency usado = d > per ? per : d;
    credito.Valor(c, "VL_CRED_DESC") = EscreveValor(usado);
    credito.Valor(c, "SLD_CRED") = EscreveValor(d > per ? R(d - per) : Currency());
    credito.Valor(c, "IND_DESC_CRED") = d > per ? "1" : "0";
    // Must be stored before the amount due is worked out, which reads it back. Without a credit
    // record the merged sum stays in the field.
    apuracao.Valor(a, "VL_TOT_CRED_DESC") = EscreveValor(usado);
  }
  const Currency dev =
      R(per - Estrito(apuracao, a, "VL_TOT_CRED_DESC") - Estrito(apuracao, a, "VL_TOT_CRED_DESC_ANT"));
  apuracao.Valor(a, "VL_TOT_CONT_NC_DEV") = EscreveValor(dev);
  const Currency r = R(dev - Estrito(apuracao, a, "VL_RET_NC") - Estrito(apuracao, a, "VL_OUT_DED_NC"));
  // Deductions above the amount due cannot be filed: the user reviews them rather than pay it whole.
  if (r < 0)
    throw EUnificacao(std::string("As retenções e deduções do ") + nome +
                      " (VL_RET_NC e VL_OUT_DED_NC) somam mais que a contribuição devida (VL_TOT_CONT_NC_DEV " +
                      EscreveValor(dev) + "). Revise-as nos arquivos da matriz e da filial.");
  apuracao.Valor(a, "VL_CONT_NC_REC") = EscreveValor(r);
  // The cumulative side is not recomputed: its merged amount goes into the total as it stands.
  const Currency cum = LeValor(apuracao.Valor(a, "VL_CONT_CUM_REC"));
  apuracao.Valor(a, "VL_TOT_CONT_REC") = EscreveValor(r + cum);
  // Field 08 of the settlement is the non-cumulative amount payable, field 12 the cumulative one;
  // a debit left at zero is not one.
  for (std::size_t i = debitos.Registros().size(); i-- > 0;) {
    const std::string campo(text::Apara(debitos.Valor(i, "NUM_CAMPO")));
    if (campo != "08" && campo != "12") continue;
    const Currency v = campo == "08" ? r : cum;
    if (v == 0) {
      // The loop runs from the last debit to the first, so a removal does not shift the ones still
      // to be visited.
      debitos.Remove(i);
    } else {
      debitos.Valor(i, "VL_DEBITO") = EscreveValor(v);
    }
  }
}

}  // namespace

void TUnificadorSpedContribuicoes::ApuraBlocoM() {
  Apura(Tabela("M100", 'U'), Tabela("M200", 'U'), Tabela("M205", 'U'), true, "PIS/Pasep");
  Apura(Tabela("M500", 'U'), Tabela("M600", 'U'), Tabela("M605", 'U'), false, "COFINS");
  auto& m505 = Tabela("M505", 'U');
  if (!m505.Registros().empty()) {
    const auto c = static_cast<std::size_t>(m505.Atual() < 0 ? 0 : m505.Atual());
    const std::string base = m505.Valor(c, "VL_BC_COFINS");
    // The whole base of the current detail is put down as non-cumulative: a base of 500 gives
    // total 500, non-cumulative 500 and an empty cumulative field.
    m505.Valor(c, "VL_BC_COFINS_TOT") = base;
    m505.Valor(c, "VL_BC_COFINS_CUM").clear();
    m505.Valor(c, "VL_BC_COFINS_NC") = base;
    m505.Valor(c, "QUANT_BC_COFINS_TOT").clear();
    const auto& m500 = Tabela("M500", 'M');
    m505.Valor(c, "QUANT_BC_COFINS") =
        m500.Registros().empty() ? std::string() : m500.Valor(m500.Registros().size() - 1, "QUANT_BC_COFINS");
  }
}

}  // namespace qv::taxfiles::unifier
