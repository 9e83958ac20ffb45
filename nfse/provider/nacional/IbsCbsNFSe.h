#pragma once
// The consumption-tax reform in the NFS-e of the national standard (Lei Complementar 214/2025; the national
// layout's RTC annexes): the operation indicators cIndOp and the place of the operation each names (Anexo
// VII, art. 11 of the law), the correlation of each LC 116 item and NBS with the indicators and the tax
// classifications it takes (Anexo VIII), when a DPS owes its IBSCBS group, and the values the national
// platform computes for the NFS-e (Anexo VI, infNFSe/IBSCBS): base, rates, reductions, effective rates,
// deferral, regular taxation and the note's total. The tables are the files of data/ compiled in
// (nfse-indicadores-operacao.csv, nfse-correlacao-ibscbs.csv); the rates and the classification's
// reductions are the caller's (the platform's parameters, or the program's table). Rates are in percent;
// effective rates go to two decimals and values to cents, each rounded once by the ABNT rule.

#include "platform/data/Currency.h"

#include <string>
#include <string_view>
#include <vector>

namespace nfse::ibscbs {

using qv::data::Currency;

// Where the indicator places the operation (Anexo VII's "local do fornecimento").
enum class Local {
  Imovel,                       // where the property lies
  Fornecedor,                   // the supplier's establishment
  Adquirente,                   // the taker's address
  Destinatario,                 // the recipient's address
  Diverso,                      // another address: the place of the service
  Evento,                       // the event's place
  Prestacao,                    // the place of the service (ports, the road explored)
  InicioTransporte,             // where the carriage starts
  Entrega,                      // the address given for delivery
  Retirada,                     // where the goods are collected
  DomicilioAdquirente,          // the taker's main domicile
  DomicilioDestinatarioExterior,  // the recipient's, the taker living abroad
  DomicilioDestinatario,        // the recipient's main domicile (a supply without charge)
};

struct Indicador {
  std::string codigo;    // six digits: "050102"
  std::string inciso;    // of art. 11: "Inc. V"
  std::string operacao;  // the kind of operation as the annex words it
  std::string local;     // the place as the annex words it
  Local onde = Local::Fornecedor;
};
// Anexo VII's indicators in the annex's order.
const std::vector<Indicador>& Indicadores();
const Indicador* IndicadorDe(std::string_view codigo);

// One row of Anexo VIII: an LC 116 item ("14.01") and an NBS ("1.2001.10.00"; empty where the annex names
// none), the indicators and the classifications it lists, as published (a listed indicator may be none of
// Anexo VII's).
struct Correlacao {
  std::string item;
  std::string nbs;
  std::vector<std::string> indicadores;
  std::vector<std::string> classificacoes;
};
const std::vector<Correlacao>& Correlacoes();

// The item as the annex writes it from any of its forms: "14.01", "1401", the national tax code "140100".
std::string ItemDe(std::string_view codigo);
// An NBS as nine digits ("120011000") from any of its forms; empty when it has not nine digits.
std::string NbsDigitos(std::string_view nbs);
// The nine digits as the table writes them: "1.2001.10.00"; empty when they are not nine digits.
std::string NbsComPontos(std::string_view nbs);

// The row of the item and NBS; nullptr when the annex has none.
const Correlacao* CorrelacaoDe(std::string_view item, std::string_view nbs);
// The indicators a service of the item and NBS takes: those of Anexo VII the annex lists for it, and the
// other places of the same operation (an operation's codes share their first four digits: 050101 the
// supplier's establishment, 050102 the taker's address) and, for the operations of art. 11, X, the same
// operation without charge (100301 and 100401). Empty when the annex has no row for them.
std::vector<std::string> IndicadoresDoServico(std::string_view item, std::string_view nbs);
bool IndicadorAdmitido(std::string_view item, std::string_view nbs, std::string_view codigo);
// The classifications the annex lists for the item and NBS; empty when it lists none.
std::vector<std::string> ClassificacoesDoServico(std::string_view item, std::string_view nbs);

// The IBGE codes of the places the indicators may name; 0 where a place is not known.
struct Partes {
  int fornecedor = 0;    // the supplier's establishment
  int adquirente = 0;    // the taker's address
  int destinatario = 0;  // the recipient's address (the taker's, when the recipient is the taker)
  int prestacao = 0;     // where the service is provided (the DPS's locPrest)
};
// The municipality whose IBS applies; 0 when the place the indicator names is not among the parties.
int LocalDaOperacao(const Indicador& indicador, const Partes& partes);

// Whether a DPS of the day (yyyymmdd) owes the group: every provider's from 2026, a Simples Nacional
// optant's (opSimpNac 2 or 3) from 2027, as the layout's note on IBSCBS says.
bool Devido(int dia, bool optanteSimples);

// What the values are computed from.
struct Entrada {
  int ano = 0;  // of the DPS's competence
  Currency vServ, vDescIncond, vReeRepRes, vDedRed, vISSQN, vPIS, vCOFINS, vLiq;
  // The rates of the place and day (pIBSUF, pIBSMun, pCBS) and the classification's reductions (pRedAliq),
  // in percent; `reduz` when the classification's CST reduces.
  Currency pIBSUF, pIBSMun, pCBS, reducaoIbs, reducaoCbs;
  bool reduz = false;
  // A government purchase: the reducer of its rates (pRedutor, percent).
  bool compraGov = false;
  Currency pRedutor;
  // Deferral (gDif), percent of each part.
  bool diferimento = false;
  Currency pDifUF, pDifMun, pDifCBS;
  // A classification of regular taxation (gTribRegular): the regular classification's reductions.
  bool regular = false;
  Currency reducaoRegIbs, reducaoRegCbs;
};

struct Parte {
  Currency aliquota;  // pIBSUF, pIBSMun, pCBS
  Currency reducao;   // pRedAliq, when the classification reduces
  bool reduz = false;
  Currency efetiva;   // pAliqEfet
  Currency valor;     // vIBSUF, vIBSMun, vCBS
  Currency diferido;  // vDif
  Currency aliquotaRegular, valorRegular;  // gTribRegular
};

struct Valores {
  Currency vBC;
  Parte uf, mun, cbs;
  Currency vIBSTot, vTotNF;
};
Valores Calcula(const Entrada& e);

// vBC x rate / 100 to cents; a rate less its reductions to two decimals.
Currency Percentual(Currency base, Currency aliquota);
Currency Efetiva(Currency aliquota, Currency reducao, Currency redutor);

}  // namespace nfse::ibscbs
