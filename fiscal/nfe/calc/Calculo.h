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

class TabelaAliquotasUF;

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

  bool operator==(const Item&) const = default;
};

static_assert(std::is_trivially_copyable_v<Item>);

struct Cabecalho {
  std::string UFDESTINATARIO;
  int ANOEMISSAO = 2026;  // year of DATAHORAEMISSAO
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
};

struct Nota {
  Cabecalho cabecalho;
  std::vector<Item> itens;
  bool operator==(const Nota&) const = default;
};

// MEI (regime 4) issues under the Simples Nacional item rules (CSOSN), as the layout's CRT 4 requires.
inline bool RegimeSimples(const Contexto& ctx) { return ctx.TipoImposto == 3 || ctx.TipoImposto == 4; }

}  // namespace qv::nfe::calc
