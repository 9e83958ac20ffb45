#pragma once
// The NF-e tax kernel's data: one item, the note's header and the company/recipient context. Every
// operation of the kernel is a pure function item' = f(item, header, ctx) (or note' = f(note, ctx) for
// the whole-note steps), so the window, the builders and the tests call the same arithmetic. Field names
// are the record's; amounts, quantities and rates are four-decimal currencies; code fields hold the
// register keys of the shared code tables (CST key 1 = 00 ... 12 = 61, CSOSN key 1 = 101 ... 10 = 900,
// origin key n = origin n - 1, PIS/COFINS key n = CST 0n). An item holds no text, so copying one is a
// plain memory copy: the note's calculation copies items freely.

#include "platform/data/Currency.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace qv::nfe::calc {

using qv::data::Currency;

class SimplesIbsCbs;
class TabelaAliquotasUF;
class TabelaIbsCbs;

struct Item {
  // Values
  Currency QUANTIDADE;
  Currency VALORUNITARIO;
  Currency VALORTOTAL;
  // Gross value of the receipts grouped under a receipt-grouping CFOP: the item total is computed from it,
  // never from the stored total, so that a second run does not take the discount again.
  Currency VALORTOTALBRUTO;
  Currency VALORFRETE;
  Currency VALORSEGURO;
  Currency VALORDESCONTO;
  Currency DESCONTO;
  bool DESCONTOPERCENTUAL = false;
  Currency PERCDESCMXM;
  Currency VALOROUTRASDESPESAS;
  Currency VALORCUSTO;
  Currency VALORCUSTOTOTAL;
  Currency QUANTIDADEUNITTRIBUTADA;  // taxable units per sale unit; 0: the sale unit itself
  Currency QUANTIDADETRIBUTADA;
  int INDICADORTOTAL = 1;
  int TIPO = 0;  // 9 = service
  int CODCFOP = 0;
  bool DESATIVAVALORAPROXTRIBUTO = false;  // of the item's CFOP row

  // ICMS
  int CODCST = 0;
  int CODCSOSN = 0;
  int CODCSTORIGEM = 1;
  Currency ALIQUOTAICMS;
  Currency VALORBCICMS;
  Currency VALORICMS;
  Currency PERCENTUALREDBC;  // the share of the value that stays in the base
  bool PERREDUCAOZERADA = false;
  Currency VALOROUTROS;
  Currency VALORISENTO;
  Currency VALORICMSOP;
  Currency PERCENTDIFERIMENTO;
  Currency VALORICMSDIFERIDO;
  Currency PERCENTREDBCEFETIVA;
  Currency VALORBCEFETIVA;
  Currency ALIQUOTAICMSEFETIVA;
  Currency VALORICMSEFETIVO;
  Currency VALORICMSDESONERACAO;

  // ICMS-ST
  int MODBCST = 4;
  Currency MVA;
  Currency MVAAJUSTADO;
  Currency ALIQUOTAICMSST;
  Currency VALORBCICMSST;
  Currency VALORICMSST;
  Currency PERCENTUALREDBCST;
  bool PERREDUCAOSTZERADA = false;
  // The interstate rate typed beside the ST group; 0 takes the rate of the states and the origin.
  Currency ALIQUOTAICMSINTER;

  // FCP
  Currency VALORBCFCP;
  Currency PERCENTFCP;
  Currency VALORICMSFCP;
  Currency VALORBCFCPST;
  Currency PERCENTFCPST;
  Currency VALORICMSFCPST;
  Currency ALIQUOTASUPFCPST;

  // Interstate sharing for a non-taxpayer final consumer
  Currency VALORBCUFDESTINO;
  Currency VALORBCFCPUFDESTINO;
  Currency PERCENTICMSUFDESTINO;
  Currency PERCENTICMSINTER;
  Currency PERCENTICMSINTERPART;
  Currency VALORICMSUFDEST;
  Currency VALORICMSUFREMET;
  // The product's FCP rate of the destination state, kept apart from the own FCP, which the recipient
  // rules clear for a non-taxpayer in another state.
  Currency PERCENTFCPUFDESTINO;
  Currency VALORFCPUFDESTINO;

  // Single-phase fuel ICMS
  std::uint32_t CODIGOANP = 0;  // the layout's cProdANP (9 digits); 0: not a fuel
  Currency ALIQUOTAADREM;
  Currency BCMONORET;
  Currency VALORICMSMONORET;

  // Simples Nacional credit
  Currency ALIQUOTACREDITOSIMPLES;
  Currency VALORCREDITOICMSSIMPLES;

  // IPI
  Currency IPI;
  bool IPIPERCENTUAL = false;
  Currency VALORBCIPI;
  Currency VALORIPI;

  // PIS / COFINS (VALORALIQPROD*: reais per unit for CST 03)
  int CODCSTPIS = 0;
  Currency VALORBCPIS;
  Currency ALIQUOTAPIS;
  Currency VALORPIS;
  Currency QUANTBCPRODPIS;
  Currency VALORALIQPRODPIS;
  int CODCSTCOFINS = 0;
  Currency VALORBCCOFINS;
  Currency ALIQUOTACOFINS;
  Currency VALORCOFINS;
  Currency QUANTBCPRODCOFINS;
  Currency VALORALIQPRODCOFINS;

  // ISS
  Currency ALIQUOTAISS;
  Currency VALORBCISS;
  Currency VALORISS;
  Currency VALORDEDUCAOISS;
  Currency VALOROUTROSISS;
  Currency VALORDESCINCISS;
  Currency VALORDESCCONDISS;
  Currency VALORISSRET;

  // ST withheld earlier in the chain (from the last inbound invoice or computed by the dialog)
  Currency VALORBCSTRETIDO;
  Currency PERCENTSTRETIDO;
  Currency VALORICMSPROPRIOSUBSTITUTO;
  Currency VALORICMSSTRETIDO;
  Currency VALORBCICMSSTRETIDODEST;
  Currency VALORICMSSTRETIDODEST;

  // Import tax
  Currency VALORIMPOSTOIMPORTACAO;

  // Approximate tax burden (percentages of the NCM row)
  Currency IMPOSTOFEDERAL;
  Currency IMPOSTOESTADUAL;
  Currency IMPOSTOMUNICIPAL;
  Currency VALORIMPOSTOITEM;

  // IBS, CBS and IS (Lei Complementar 214/2025; Nota Técnica 2025.002-RTC). The CST of the IBS/CBS is
  // its three digits as a number (-1: none registered, the law's general rule 000) and the
  // classification its six (0: none, 000001 under CST 000). Rates in percent, as the layout writes them.
  int CSTIBSCBS = -1;
  int CCLASSTRIB = 0;
  bool INDDOACAO = false;
  Currency VALORBCIBSCBS;
  Currency ALIQUOTAIBSUF;
  Currency PERCREDUCAOIBSUF;      // the classification's reduction of the rate (gRed/pRedAliq)
  Currency ALIQUOTAEFETIVAIBSUF;  // the rate applied (gRed/pAliqEfet)
  Currency PERCDIFERIMENTOIBSUF;  // typed; 100 under a deferral CST when none is
  Currency VALORDIFERIMENTOIBSUF;
  Currency VALORDEVOLVIDOIBSUF;   // typed (gDevTrib: the tax given back on the bill)
  Currency VALORIBSUF;
  Currency ALIQUOTAIBSMUN;
  Currency PERCREDUCAOIBSMUN;
  Currency ALIQUOTAEFETIVAIBSMUN;
  Currency PERCDIFERIMENTOIBSMUN;
  Currency VALORDIFERIMENTOIBSMUN;
  Currency VALORDEVOLVIDOIBSMUN;
  Currency VALORIBSMUN;
  Currency VALORIBS;
  Currency ALIQUOTACBS;
  Currency PERCREDUCAOCBS;
  Currency ALIQUOTAEFETIVACBS;
  Currency PERCDIFERIMENTOCBS;
  Currency VALORDIFERIMENTOCBS;
  Currency VALORDEVOLVIDOCBS;
  Currency VALORCBS;
  // The taxation had the classification's condition not been met (gTribRegular).
  int CSTREGIBSCBS = -1;
  int CCLASSTRIBREG = 0;
  Currency ALIQUOTAREGIBSUF;
  Currency VALORREGIBSUF;
  Currency ALIQUOTAREGIBSMUN;
  Currency VALORREGIBSMUN;
  Currency ALIQUOTAREGCBS;
  Currency VALORREGCBS;
  // A government purchase's taxes as each sphere's would be, the purchaser's reallocation aside
  // (gTribCompraGov).
  Currency ALIQUOTACOMPRAGOVIBSUF;
  Currency VALORCOMPRAGOVIBSUF;
  Currency ALIQUOTACOMPRAGOVIBSMUN;
  Currency VALORCOMPRAGOVIBSMUN;
  Currency ALIQUOTACOMPRAGOVCBS;
  Currency VALORCOMPRAGOVCBS;
  // Single-phase fuels (gIBSCBSMono): the taxed quantity times the product's rates per unit.
  Currency QUANTBCMONO;
  Currency ADREMIBS;
  Currency ADREMCBS;
  Currency VALORIBSMONO;
  Currency VALORCBSMONO;
  // Typed by the user where the CST or the classification asks: credit transferred (gTransfCred), the
  // adjustment of a past period (gAjusteCompet), credit reversed (gEstornoCred), the operation's
  // presumed credit (gCredPresOper, its code of the note's Annex IV).
  Currency VALORTRANSFIBS;
  Currency VALORTRANSFCBS;
  Currency VALORAJUSTEIBS;
  Currency VALORAJUSTECBS;
  Currency VALORESTORNOIBS;
  Currency VALORESTORNOCBS;
  int CODCREDPRES = 0;
  Currency VALORBCCREDPRES;
  Currency PERCCREDPRESIBS;
  Currency VALORCREDPRESIBS;
  Currency PERCCREDPRESCBS;
  Currency VALORCREDPRESCBS;
  // The selective tax (IS), from 2027: its CST and classification (-1/0: none) and the product's rate.
  int CSTIS = -1;
  int CCLASSTRIBIS = 0;
  Currency VALORBCIS;
  Currency ALIQUOTAIS;
  Currency VALORIS;
  // The item's share of the note's total (vItem).
  Currency VALORITEM;
  // The Simples Nacional from 2027 (IbsCbsSimples.h): the item's activity in the Simples' annexes
  // (cAtivSN: 1 to 4, 90; 0 none) and the IBS's and the CBS's shares of the effective DAS rate with
  // their values on the item's revenue (gTribSN).
  int CATIVSN = 0;
  Currency PERCIBSSN;
  Currency VALORIBSSN;
  Currency PERCCBSSN;
  Currency VALORCBSSN;
  // The line of the referenced note this line gives back or adjusts (a return, a credit or debit note):
  // its quantity, value and IBS/CBS base; zero where the line names none (IbsCbsDaOrigem.h).
  Currency ORIGEMQUANTIDADE;
  Currency ORIGEMVALORTOTAL;
  Currency ORIGEMBCIBSCBS;

  bool operator==(const Item&) const = default;
};

static_assert(std::is_trivially_copyable_v<Item>);

struct Cabecalho {
  std::string UFDESTINATARIO;
  int ANOEMISSAO = 2026;  // year of DATAHORAEMISSAO
  int DATAEMISSAO = 0;    // DATAHORAEMISSAO as yyyymmdd; 0: the first day of ANOEMISSAO
  int MODELO = 55;
  // The municipality of the operation's destination (IBGE code; 0: the whole state), whose IBS is due.
  int MUNICIPIODESTINO = 0;
  // A government purchase (gCompraGov): the purchasing sphere (1 Union, 2 state, 3 Federal District,
  // 4 municipality; 0 none) and the rates' reduction in percent (art. 370 of LC 214/2025).
  int ENTEGOVERNAMENTAL = 0;
  Currency PERCREDUTORCOMPRAGOV;
  // The kinds of a debit note (finalidade 6) and of a credit note (finalidade 5).
  int TIPONOTADEBITO = 0;
  int TIPONOTACREDITO = 0;
  int CODCFOP = 0;
  int FINALIDADENOTA = 1;
  bool REMOVEICMSBCPISCOFINS = false;
  // The operation's destination (1 internal, 2 interstate, 3 abroad), final consumer (1) and the
  // recipient's state-registration indicator (9 non-taxpayer), as the layout's idDest/indFinal/indIEDest.
  int IDDEST = 1;
  int INDFINAL = 0;
  int INDIEDEST = 1;

  bool DESCONTORATEADO = false;
  Currency TOTALFRETE;
  Currency TOTALSEGURO;
  Currency TOTALDESCONTO;

  Currency TOTALBCICMS;
  Currency TOTALICMS;
  Currency TOTALBCICMSST;
  Currency TOTALICMSST;
  Currency TOTALPRODUTOS;
  Currency TOTALSERVICOS;
  Currency TOTALOUTRASDESPESAS;
  Currency TOTALIPI;
  Currency TOTALPIS;
  Currency TOTALCOFINS;
  Currency TOTALPISISS;
  Currency TOTALCOFINSISS;
  Currency TOTALIMPOSTONOTA;
  Currency TOTALFCP;
  Currency TOTALFCPST;
  Currency TOTALFCPSTRET;
  Currency TOTALFCPUFDEST;
  Currency TOTALICMSUFDEST;
  Currency TOTALICMSUFREMET;
  Currency TOTALICMSDESONERACAO;
  Currency TOTALIMPOSTOIMPORTACAO;
  Currency TOTALBCISS;
  Currency TOTALISS;
  Currency TOTALDEDUCOESISS;
  Currency TOTALOUTROSISS;
  Currency TOTALDESCINCISS;
  Currency TOTALDESCCONDISS;
  Currency TOTALISSRET;
  Currency TOTALBCMONORET;
  Currency TOTALICMSMONORET;
  Currency TOTALNOTA;

  // The IBS, CBS and IS of the counted items (IBSCBSTot, ISTot) and the note's total with them (vNFTot).
  Currency TOTALBCIBSCBS;
  Currency TOTALIBSUF;
  Currency TOTALIBSMUN;
  Currency TOTALIBS;
  Currency TOTALCBS;
  Currency TOTALDIFIBSUF;
  Currency TOTALDIFIBSMUN;
  Currency TOTALDIFCBS;
  Currency TOTALDEVIBSUF;
  Currency TOTALDEVIBSMUN;
  Currency TOTALDEVCBS;
  Currency TOTALCREDPRESIBS;
  Currency TOTALCREDPRESCBS;
  Currency TOTALIBSMONO;
  Currency TOTALCBSMONO;
  Currency TOTALESTORNOIBS;
  Currency TOTALESTORNOCBS;
  Currency TOTALIS;
  Currency TOTALNOTAIBSCBS;
  // The issuer's regime of the IBS and the CBS (emit/tpRegimeIBSCBS, IbsCbsSimples.h; 0: none) and the
  // totals of the DAS's shares (IBSCBSTot/gTribSN).
  int TPREGIMEIBSCBS = 0;
  Currency TOTALIBSSN;
  Currency TOTALCBSSN;

  bool operator==(const Cabecalho&) const = default;
};

struct Contexto {
  int TipoImposto = 1;  // company regime: 1 presumed, 2 real, 3 Simples, 4 MEI, 5 rural producer, 6 above sub-limit
  std::string EmpresaUF = "SP";
  Currency AliquotaPis;
  Currency AliquotaCofins;
  // Per-unit PIS/COFINS (reais) for CST 03 items whose product brings none.
  Currency ValorUnidadePis;
  Currency ValorUnidadeCofins;
  bool permiteeditarbasecalculo = false;
  Currency aliquotasupersimples;
  char TipoContribuente = 'C';  // the recipient: 'C' taxpayer, 'N' non-taxpayer
  std::string UFDestinatario = "SP";
  // The states' rates as the server holds them; none: the built-in table.
  std::shared_ptr<const TabelaAliquotasUF> Aliquotas;
  // The IBS/CBS tables (CSTs, classifications, rates by period) as the server holds them; none: the
  // note carries no IBS/CBS (the program refuses to send one that owes them, IbsCbs.h).
  std::shared_ptr<const TabelaIbsCbs> IbsCbs;
  // A Simples Nacional company's regime periods and the accountant's DAS shares by month; none: the
  // regime of its CRT and no shares (the check before sending refuses a note that needs them).
  std::shared_ptr<const SimplesIbsCbs> Simples;
};

struct Nota {
  Cabecalho cabecalho;
  std::vector<Item> itens;
  bool operator==(const Nota&) const = default;
};

// MEI (regime 4) issues under the Simples Nacional item rules (CSOSN), as the layout's CRT 4 requires.
inline bool RegimeSimples(const Contexto& ctx) { return ctx.TipoImposto == 3 || ctx.TipoImposto == 4; }

}  // namespace qv::nfe::calc
