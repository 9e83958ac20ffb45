#pragma once
// The IBS and the CBS of a company of the Simples Nacional from 4 January 2027 (Lei Complementar
// 123/2006 as Lei Complementar 214/2025 changed it; the NF-e's layout of Nota Técnica 2026.005): by its
// regime of the day, inside the DAS, the IBS and the CBS are paid at the shares of its effective DAS rate
// and the note gives those shares and their values on the item's revenue (gTribSN) in place of the
// regular rates; past its sub-limit the IBS is paid by the regular regime and the CBS inside the DAS;
// having chosen the regular regime for the half-year, both go at the regular rates, as any other
// company's. The effective rate and its shares are the month's data the company's accountant gives, per
// activity of the Simples' annexes (cAtivSN); a note of a month without them is refused, naming it.

#include "fiscal/nfe/calc/Calculo.h"
#include "fiscal/nfe/calc/IbsCbs.h"

#include <optional>
#include <string>
#include <vector>

namespace qv::nfe::calc {

// The company's regime of the IBS and the CBS as the note's emit/tpRegimeIBSCBS gives it.
enum class RegimeIbsCbs {
  Nenhum = 0,              // the note carries no such field (CRT 3, or before 4 January 2027)
  Simples = 1,             // the IBS and the CBS inside the DAS
  SublimiteExcedido = 2,   // the IBS by the regular regime, the CBS inside the DAS
  Regular = 3,             // the option for the regular regime of both
};
// "IBS e CBS no DAS", ... : the regime in the user's words.
std::string NomeRegimeIbsCbs(int regime);

// The item's activity in the Simples' annexes (prod/cAtivSN): 1 to 4, or 90 for revenue outside the
// Simples Nacional; 0 none given. Its code ("01").
bool AtividadeSimplesValida(int atividade);
std::string CodigoAtividadeSimples(int atividade);

// A period of the company's regime, its first and last days (yyyymmdd; fim 0: open).
struct PeriodoRegimeIbsCbs {
  int inicio = 0;
  int fim = 0;
  int regime = 1;
};

// The accountant's figures of a month (yyyymm) and activity: the DAS's effective rate and the IBS's and
// the CBS's shares of it, all in percent; the rates a note applies to the item's revenue are the shares
// of the effective rate, to four decimals.
struct PartilhaDas {
  int competencia = 0;
  int atividade = 0;
  Currency aliquotaEfetiva;
  Currency partilhaIbs;
  Currency partilhaCbs;
  Currency AliquotaIbs() const;
  Currency AliquotaCbs() const;
};

class SimplesIbsCbs {
 public:
  void DefinePeriodo(PeriodoRegimeIbsCbs p) { periodos_.push_back(p); }
  void DefinePartilha(PartilhaDas p) { partilhas_.push_back(p); }
  // The regime the register gives the day (yyyymmdd); none when no period covers it.
  std::optional<int> RegimeDoDia(int data) const;
  const PartilhaDas* Partilha(int competencia, int atividade) const;
  const std::vector<PeriodoRegimeIbsCbs>& Periodos() const { return periodos_; }

 private:
  std::vector<PeriodoRegimeIbsCbs> periodos_;
  std::vector<PartilhaDas> partilhas_;
};

// The regime of the note's issuer on its day: none for CRT 3 and before 4 January 2027; otherwise the
// register's period of that day, or, where none covers it, inside the DAS (past its sub-limit for CRT 2).
int RegimeIbsCbsDaNota(const Cabecalho& cab, const Contexto& ctx);
// A period's regime that the company's CRT cannot have: the sub-limit's is CRT 2's alone, and a CRT 2
// company is past its sub-limit unless it chose the regular regime.
bool RegimeContraOCrt(int regime, int crt);

// The item's revenue the shares apply to (LC 123/2006, art. 3, § 1): the goods' value less the
// unconditional discount, with freight, insurance and other charges billed.
Currency ReceitaDoItem(const Item& item);

namespace emLugar {
// The item's figures by the regime (see above), after its regular ones were computed: the DAS's taxes
// lose their regular group and take their shares (PERCIBSSN/VALORIBSSN, PERCCBSSN/VALORCBSSN).
void IbsCbsSimples(Item& item, const Cabecalho& cab, const Contexto& ctx);
}  // namespace emLugar

// Whether the regime pays the tax inside the DAS (its regular rate then not applied nor checked).
bool PagoNoDas(int regime, TributoIbsCbs tributo);

// What keeps the note from carrying the Simples' fields as the law asks, in the user's words: the
// regime it was computed in (cab.TPREGIMEIBSCBS) unlike the register's, a regime the CRT cannot have,
// an item without its activity, a month without the accountant's shares (naming the month, the activity
// and where to type them), shares stored unlike the month's. Empty when nothing does.
std::vector<std::string> PendenciasSimplesIbsCbs(const Cabecalho& cab, const std::vector<LinhaIbsCbs>& linhas,
                                                 const Contexto& ctx);

}  // namespace qv::nfe::calc
