#pragma once
// The consumption-tax reform's taxes of an NF-e item and note (Lei Complementar 214/2025; Nota Técnica
// 2025.002-RTC): from which day a note carries the IBS and the CBS (by the issuer's regime: CRT 3 from
// 1 January 2026, CRT 1, 2 and 4 from 4 January 2027), the year's rates taken from a table with
// validity dates, the classification's reductions (pAliqEfet = rate x (1 - pRedAliq/100), to four
// decimals), deferral, the tax given back on the bill, the regular taxation a suspension would owe, a
// government purchase's reallocation and reducer, the single-phase fuels, the selective tax from 2027,
// the item's share of the note (vItem, with the IBS, the CBS and the IS from 2027), and what the
// program must not send. Values are rounded once to cents by the ABNT rule.

#include "fiscal/nfe/calc/Calculo.h"

#include <map>
#include <string>
#include <string_view>
#include <optional>
#include <vector>

namespace qv::nfe::calc {

enum class TributoIbsCbs { CBS, IBSUF, IBSMUN };
// The table's code ("CBS", "IBSUF", "IBSMUN") and the user's words ("CBS", "IBS estadual", "IBS municipal").
std::string_view CodigoTributo(TributoIbsCbs t);
std::string_view NomeTributo(TributoIbsCbs t);

// A CST of the IBS/CBS and the groups it asks of a line, by the official table's indicators.
struct CstIbsCbs {
  int cst = 0;
  bool tributacao = false;            // ind_gIBSCBS
  bool reducao = false;               // ind_gRed: the reduction group, where the sphere's rate is above zero
  bool transferenciaCredito = false;  // ind_gTransfCred
  bool diferimento = false;           // ind_gDif
  bool monofasica = false;            // ind_gIBSCBSMono
  bool creditoPresumidoZfm = false;   // ind_gCredPresIBSZFM
  bool ajusteCredito = false;         // ind_gAjusteCompet
  bool redutorBc = false;             // ind_RedutorBC
};

// A tax classification (cClassTrib): its CST, name and wording, reductions, flags, validity, documents
// and the law's annex.
struct ClassificacaoIbsCbs {
  int codigo = 0;
  int cst = 0;
  std::string nome;
  std::string descricao;
  Currency reducaoIbs;
  Currency reducaoCbs;
  bool tributacaoRegular = false;  // ind_gTribRegular
  bool creditoPresumido = false;   // ind_gCredPresOper: the operation's presumed credit allowed
  bool estornoCredito = false;     // ind_gEstornoCred
  int inicio = 0, fim = 0;         // dIniVig, dFimVig (yyyymmdd; 0: none)
  std::string documentos;          // "NFe,NFCe,CTe,..." (the table's indNFe, indNFCe, indCTe...)
  int anexo = 0;                   // of LC 214/2025; 0: none
  // Whether the classification may appear in the document ("NFe", "NFCe", "CTe", "NFSe", ...).
  bool Permite(std::string_view documento) const;
  // Whether it is in force on the day (yyyymmdd).
  bool VigenteEm(int dia) const { return (inicio == 0 || dia >= inicio) && (fim == 0 || dia <= fim); }
};

// A presumed credit (cCredPres): whether it is deducted from the item's IBS and CBS (ind_DeduzCredPres,
// rule UB54a-10) and whether each tax's group may carry it (ind_gIBSCredPres, ind_gCBSCredPres).
struct CreditoPresumidoIbsCbs {
  int codigo = 0;
  bool deduz = false;
  bool ibs = false, cbs = false;
};

// A rate in force from its first day to its last (0: until another act), for every state (empty) or
// one, every municipality (0) or one, with the act that fixes it. A row without a rate names the act
// that is still to fix the period's.
struct AliquotaIbsCbs {
  TributoIbsCbs tributo = TributoIbsCbs::CBS;
  std::string uf;
  int municipio = 0;
  int inicio = 0;  // yyyymmdd
  int fim = 0;
  std::optional<Currency> aliquota;
  std::string ato;
};

class TabelaIbsCbs {
 public:
  void DefineCst(CstIbsCbs c);
  void DefineClassificacao(ClassificacaoIbsCbs c);
  void DefineAliquota(AliquotaIbsCbs a);
  void DefineCreditoPresumido(CreditoPresumidoIbsCbs c);
  const CstIbsCbs* Cst(int cst) const;
  const ClassificacaoIbsCbs* Classificacao(int codigo) const;
  const CreditoPresumidoIbsCbs* CreditoPresumido(int codigo) const;
  // Every classification by its code, as a document's window offers them.
  const std::map<int, ClassificacaoIbsCbs>& Classificacoes() const { return classificacoes_; }
  // The rate in force on `data` (yyyymmdd) at the place: the municipality's, else the state's, else the
  // country's, and of those the one starting last; none when no row covers the day (a row without its
  // rate covers it: the act it names is still to fix it).
  const AliquotaIbsCbs* Aliquota(TributoIbsCbs t, int data, std::string_view uf, int municipio) const;

 private:
  std::map<int, CstIbsCbs> csts_;
  std::map<int, ClassificacaoIbsCbs> classificacoes_;
  std::map<int, CreditoPresumidoIbsCbs> creditos_;
  std::vector<AliquotaIbsCbs> aliquotas_;
};

// The tables from the text of the files the program ships (data/cst-ibscbs.csv, data/cclasstrib.csv and
// data/ccredpres.csv, the official tables in their published layout, and data/aliquotas-ibscbs.csv), for
// what reads no server: a program's tests, a local tool. Lines it cannot read are left out.
TabelaIbsCbs TabelaIbsCbsDosArquivos(std::string_view csts, std::string_view classificacoes, std::string_view aliquotas,
                                     std::string_view creditos = {});

// The layout's CRT of the company's regime (Contexto::TipoImposto): 1 Simples Nacional, 2 above its
// sub-limit, 4 MEI, 3 every other regime.
int CrtDoRegime(int tipoImposto);
// Whether a note of the day (yyyymmdd) by an issuer of the CRT carries the IBS/CBS (LC 214/2025, art. 348).
bool IbsCbsDevido(int data, int crt);
// The note's day as yyyymmdd.
int DataDaNota(const Cabecalho& cab);
// PIS and COFINS end on 1 January 2027 (Emenda Constitucional 132/2023, ADCT art. 126, II): a note of
// that day on carries them as "not levied" (CST 08), with nothing charged.
bool PisCofinsExtintos(const Cabecalho& cab);
// A credit or debit note (finalidade 5 or 6) carries the IBS/CBS alone, without ICMS, IPI, PIS or
// COFINS (rule B25-80), but a credit note of a return (tpNFCredito 03).
bool NotaSoIbsCbs(const Cabecalho& cab);
// Such a note's line without its ICMS, IPI, PIS, COFINS and ISS figures.
void ZeraForaDoIbsCbs(Item& item);
// The CST and classification an item stands under: the registered ones, or the law's general rule
// (000, 000001) where none is.
int CstDoItem(const Item& item);
int ClassificacaoDoItem(const Item& item);

// The CST and classification a note's line takes by its operation, from the product's own (a sale, a
// return, a government purchase, whose reducer the note carries): a transfer between the company's
// establishments is no taxable event (410 / 410002, art. 6 of LC 214/2025), an export is immune
// (410 / 410004, art. 8), a gift is not taxed either and is marked so (410 / 410003, indDoacao). The
// operation is read from the line's CFOP ("5.152" or "5152") and the note's purpose.
struct ClassificacaoDaLinha {
  int cst = -1;
  int classificacao = 0;
  bool doacao = false;
  bool operator==(const ClassificacaoDaLinha&) const = default;
};
ClassificacaoDaLinha ClassificacaoPorOperacao(int cstProduto, int classificacaoProduto, std::string_view cfop,
                                              int finalidade);

// The item's IBS, CBS, IS and vItem. Without a table in the context, or on a day the issuer owes none,
// every computed IBS/CBS/IS figure is zero.
Item CalculaIbsCbs(Item item, const Cabecalho& cab, const Contexto& ctx);

// What keeps a note from carrying its IBS/CBS as the law asks, each in the user's words: a rate the
// table lacks for the note's day (naming the tax, the year and the act still to fix it), an unknown CST
// or classification, a classification of another CST, one the document's model does not allow or not in
// force on the note's day, a government purchase in an NFC-e. Empty when nothing does.
struct LinhaIbsCbs {
  int cst = -1;
  int classificacao = 0;
  // The line's rates as computed and stored (CBS, IBS of the state, of the municipality), when known:
  // a rate other than the table's for the note's day (computed before the act's rate was loaded, or on
  // another day) is named, for the note to be computed again before it goes.
  std::optional<Currency> aliquotas[3];
  // A Simples Nacional company's line (IbsCbsSimples.h): its activity (cAtivSN) and the IBS's and the
  // CBS's shares of the DAS it was computed with.
  int atividadeSN = 0;
  std::optional<Currency> aliquotasSN[2];
};
std::vector<std::string> PendenciasIbsCbs(const Cabecalho& cab, const std::vector<LinhaIbsCbs>& linhas,
                                          const Contexto& ctx);
// Where an installation loads a rate, as the refusals name it.
inline constexpr std::string_view kOndeCarregarAliquotas = "Utilitários › Tabelas Oficiais, tabela ALIQUOTAIBSCBS";
// The refusal for a day without the tax's rate (yyyymmdd): the act still to fix it where the table names
// one (`ato`, its row without a rate), where to load it.
std::string AliquotaAusente(TributoIbsCbs t, int data, const std::string& ato);
std::vector<std::string> PendenciasIbsCbs(const Nota& nota, const Contexto& ctx);

}  // namespace qv::nfe::calc
