#pragma once
// The steps that make a new NF-e on its datasets, with no window: the new note's header defaults,
// an item row opened and closed with its taxes computed by the kernel, the header's CFOP rules from
// the CFOP list, and the totals. The editing window and the builders that turn another document
// into a note run these same steps, so every note gets the same defaults and figures.

#include <cstdint>
#include <string>

#include "fiscal/nfe/calc/Calculo.h"
#include "platform/data/DateTime.h"

namespace qv::data {
class DataSet;
}

namespace qv::nfe {

struct TDadosNFe;

// What a new note's header takes from the company, its NF-e configuration and the session.
struct PadroesNovaNFe {
  int regime = 1;                  // the company's TIPOIMPOSTO (3 Simples Nacional)
  int ambiente = 2;                // the configuration's environment
  qv::data::DateTime agora;        // the company's clock
  std::string observacao;          // the configuration's general observation
  bool mensagemSimples = false;    // exibemensagpadraosupsimples "S"
  bool removeIcmsBcPisCofins = false;
  std::string versao;              // the program's version
  std::int64_t usuario = 0;
};

// The header row of a new note (appended, left in insert): model 55, finality 1, issue and exit at
// `agora`, stock changed, outgoing, freight 0, payment 0, normal emission, internal destination,
// status "G", the origin flags "N", and the complementary text (the Simples Nacional sentence first
// for a Simples company that shows it). Numbering and CFOP are the caller's.
void PreencheCabecalhoNovo(TDadosNFe& d, const PadroesNovaNFe& p);

// The header CFOP's rules, from its row in the operation CFOP list `cfops` (CODIGO, IDDESTINO,
// ALTERAESTOQUE, MOVIMENTAESTOQUE, NATUREZAOPERACAO, DESCRICAO): destination and stock change, and a
// receipt-grouping CFOP never changes stock. Then, unless the note was sent or cancelled, the
// destination, the stock change by the CFOP's stock flag and the nature of the operation (its
// description cut at 60 characters when it has none); a sent or cancelled note's nature is emptied.
// Outside an edit of the header only the grouping rule is applied.
void RegraCfopSaida(qv::data::DataSet& dados, qv::data::DataSet& cfops);
void RegraCfopNatureza(qv::data::DataSet& dados, qv::data::DataSet& cfops);

// A new item row, numbered after the last one, with the row defaults (total indicator 1, ST base
// mode 4, no percentage discount or IPI).
void NovoItemNFe(TDadosNFe& d);
// The item row written: its CFOP text from the item CFOP list `cfopsItens`, its total, ICMS, IPI and
// (outside the Simples Nacional) PIS and COFINS computed by the kernel, then posted.
void FechaItemNFe(TDadosNFe& d, qv::data::DataSet& cfopsItens, const calc::Cabecalho& cab,
                  const calc::Contexto& ctx);

}  // namespace qv::nfe
