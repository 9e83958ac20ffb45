#pragma once
// The CT-e window's rules over its data row and its lists, apart from the widgets: the save's
// consistency lines, the values and taxes, the cargo totals and quantities, and the rule that a
// CT-e carries one kind of document. Each acts on the datasets the window edits.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/DateTime.h"

#include <cstdint>

namespace qv::data {
class DataSet;
class Variant;
}

namespace qv::cte {

// One failed rule of the save: its line and the tab that shows what is missing.
struct FalhaCTe {
  std::string linha;
  std::string aba;
};

// The window's lists the save looks at; a null list counts as empty and idle.
struct ListasCTe {
  qv::data::DataSet* nf = nullptr;
  qv::data::DataSet* nfe = nullptr;
  qv::data::DataSet* outros = nullptr;
  qv::data::DataSet* anteriores = nullptr;
  qv::data::DataSet* peso = nullptr;
  qv::data::DataSet* container = nullptr;
  qv::data::DataSet* balsa = nullptr;
};

struct ContextoSaveCTe {
  bool complementacao = false;
  bool substituicao = false;
  // The company's insurance is endorsed from the program: the insured value is needed.
  bool seguroIntegrado = false;
  // Key of the current row of the CST list.
  int chaveCst = 0;
  qv::data::Date hoje;
};

// Every rule of the second save stage over the data row (which may be zeroed for an exempt CST);
// empty when the document may be saved.
std::vector<FalhaCTe> ValidaDadosCTe(qv::data::DataSet& dados, const ListasCTe& listas, const ContextoSaveCTe& c);
// The lines as the one warning shows them.
std::string TextoFalhas(const std::vector<FalhaCTe>& falhas);

// A list with a row being typed.
bool EmEdicao(const qv::data::DataSet* ds);
// Fields as the rules read them: a missing field or Null is 0 or empty.
std::int64_t IntDe(const qv::data::DataSet& ds, std::string_view campo);
double NumDe(const qv::data::DataSet& ds, std::string_view campo);
std::string TxtDe(const qv::data::DataSet& ds, std::string_view campo);
// Writes a field the dataset has (and skips one it lacks); EditaSeNao puts the row into edit first.
void PoeEm(qv::data::DataSet& ds, std::string_view campo, const qv::data::Variant& v);
void EditaSeNao(qv::data::DataSet& ds);

// The CFOP of the trip: a service begun and ended in one state 5.xxx, between states 6.xxx, to or from
// abroad 7.xxx (the layout refuses another, its rule 519), the operation kept (5.353 becomes 6.353).
// The start and end are the header's municipalities (CODMUNINI, CODMUNFIM; 9999999 abroad); `cfops` is
// a CFOP list of CODIGO and a text column `texto` that starts with the CFOP ("6.353 - ..."). Unchanged
// without both places, or when the list has no such CFOP. A CFOP changed is said to the user in the
// text returned ("O CFOP 5.353 foi trocado por 6.353: ..."); empty when the CFOP stands.
std::string CfopDaViagem(qv::data::DataSet& dados, qv::data::DataSet& cfops, const char* texto = "TEXTO");

// ---- values and taxes; each writes into the data row, putting it into edit ----
// VALORTOTAL: the freight plus the value components (none while a component is being typed).
void CalculaValorTotal(qv::data::DataSet& dados, const qv::data::DataSet& despesas);
// `bcEditavel` and `reducaoVisivel`: the states the CST rules gave the editors.
void CalculaICMS(qv::data::DataSet& dados, bool bcEditavel, bool reducaoVisivel);
void CalculaPis(qv::data::DataSet& dados);
void CalculaCofins(qv::data::DataSet& dados);
void CalculaICMSSTRetido(qv::data::DataSet& dados);

// The destination state's share of the ICMS difference: the company's state and the rates the
// program's tables give (the destination's FCP and internal rate, the interstate rate by origin).
struct ContextoIcmsUFFim {
  std::string ufEmpresa;
  std::function<double(std::string_view uf)> percentualFcp;
  std::function<double(std::string_view uf)> aliquotaInterna;
  std::function<double(std::string_view origem, std::string_view ufOrigem, std::string_view ufDestino)> aliquotaInter;
};
// Zeroes the eight share fields, then fills them when the recipient of another state is no ICMS
// contributor and the sender does not pay; the shares follow the issue year (40/60 in 2016 up to
// 100/0 from 2019).
void CalculaIcmsUFFim(qv::data::DataSet& dados, const ContextoIcmsUFFim& c);

// What the CST rules leave each ICMS editor.
struct EditoresIcms {
  bool cstEditavel = true;
  bool bcEditavel = true;
  bool reducaoVisivel = false;
  bool retidoEditavel = false;
  bool creditoEditavel = false;
};
// The CST rules by the company's tax regime and the CST key, then the ICMS.
EditoresIcms AplicaCST(qv::data::DataSet& dados, bool empresaSimples, double percredbcConfiguracao);

// ---- cargo ----
// VALORCARGA and PESOTOTAL from the three document lists; false (nothing changed) while one of
// them has a row being typed.
bool CalculaTotalCarga(qv::data::DataSet& dados, qv::data::DataSet& nf, qv::data::DataSet& nfe,
                       qv::data::DataSet& outros);
// Adds the quantity to the row of its unit of measure (one row per unit).
void GravaPeso(qv::data::DataSet& peso, std::string_view pQuantidade, std::string_view pUnidade,
               std::string_view pTipomedida);
// The unit of measure code of an NF-e item's unit text ("KG" 1); any unknown unit counts as units (3).
int UnidadeDoTexto(std::string_view unidade);
// The short name of a unit of measure code ("KG" for 1); empty for an unknown code.
std::string SiglaUnidade(int unidade);
// Raises "Aviso" / "Já existem outros tipos de documentos lançado" when another kind of document is
// already listed; `tipo` is "NF", "NFE" or "NFOUTROS".
void VerificaTipoDocumento(std::string_view tipo, const qv::data::DataSet& nf, const qv::data::DataSet& nfe,
                           const qv::data::DataSet& outros);

// ---- invoicing ----
struct ParcelaCTe {
  qv::data::Date vencimento;
  std::int64_t valorRaw = 0;  // money, four decimal places
  int parcela = 0;
  std::string numeroTitulo;
  std::string descricao;
};
// `n` instalments of `totalRaw` (money), each the total divided and truncated to cents, the last
// absorbing the rest; due `intervalo` days apart, or a calendar month apart when it is 0. Titles
// "<numero>-i/n", described as `descricao` followed by the title number.
std::vector<ParcelaCTe> GeraParcelasCTe(std::int64_t totalRaw, int n, int intervalo, qv::data::Date primeiro,
                                        const std::string& numero, const std::string& descricao);

// ---- document actions ----
// Why the cancellation, correction letter, delivery events, complement, substitution and
// annulment refuse the selected document (empty `status`: no row); empty when they may go on.
std::string RecusaOperacaoCTe(std::string_view status, int tipo);
// Why "Previsão Dacte" refuses the selected document: a document already sent has its DACTE.
std::string RecusaPrevisaoDacte(std::string_view status, int tipo);

// ---- CT-e OS: values and taxes over its data row, each putting it into edit ----
// The ICMS base follows the freight; both are zero while the base editor is read-only.
void CalculaICMSCTeOS(qv::data::DataSet& dados, bool bcEditavel);
// PIS or COFINS on the freight (less the ICMS when the company removes it from the base); zero while
// the PIS/COFINS group is hidden (Simples Nacional).
void CalculaPisCTeOS(qv::data::DataSet& dados, bool grupoVisivel);
void CalculaCofinsCTeOS(qv::data::DataSet& dados, bool grupoVisivel);
void CalculaINSSCTeOS(qv::data::DataSet& dados);
// The federal and state tax shares of the total, percentages of the company's CT-e OS section.
void CalculaValorTributosCTeOS(qv::data::DataSet& dados, double perFederal, double perEstadual);
// What the CST code (its two digits as a number) leaves the ICMS base and rate editors; for a code
// outside 0, 20, 40, 41, 51, 60 and 90 they keep `bcEditavel`. `retido`: the editors speak of the
// ICMS ST withheld. Zeroes what an exempt code leaves without ICMS, then recalculates it.
struct EditoresIcmsCTeOS {
  bool bcEditavel = true;
  bool retido = false;
};
EditoresIcmsCTeOS AplicaCSTCTeOS(qv::data::DataSet& dados, int cst, bool bcEditavel);

// Why the selected CT-e OS cannot be changed, cancelled, complemented or substituted, or its
// correction letters opened (empty status: no row); empty when it can.
enum class OperacaoCTeOS { Alteracao, Cancelamento, Complemento, Substituicao, CartaCorrecao };
std::string RecusaCTeOS(OperacaoCTeOS op, std::string_view status, int tipo);
// The several-document mail marks only authorised documents; unmarking always goes.
bool AceitaMarcaCTeOS(std::string_view status, std::string_view marca);

}  // namespace qv::cte
