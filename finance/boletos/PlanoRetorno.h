#pragma once
// One processing of a bank return file, from its reading to the commit that applies it.

#include <cstdint>
#include <string>
#include <vector>

#include "core/data/ClasseBase.h"
#include "finance/boletos/Retorno.h"
#include "platform/data/DateTime.h"

namespace qv::finance::boletos {

// A return file read and worked out before anything is written. TBoletoUtil::LeRetorno reads it (once: its
// digest is taken of the bytes read) and finds its earlier processing; the caller asks `Perguntas` and then
// TBoletoUtil::LocalizaTitulos finds the titles the items name and applies the items to them in memory:
// what each title becomes, the conflicts and the totals. Nothing reaches the server until
// TBoletoUtil::AplicaRetorno writes it all in one commit.
struct TPlanoRetorno {
  std::string caminho;
  std::string hash;
  // The file's earlier processing by this company (0 for none) and its date.
  std::int64_t codigoAnterior = 0;
  qv::data::Date processadoEm;
  std::vector<TRetorno> itens;

  // The questions to answer Yes before anything is written, in order: reprocessing a known file, then the
  // number of items.
  std::vector<std::string> Perguntas() const;

  // Worked out by LocalizaTitulos.
  qv::core::TListaObjetos titulos;       // the titles the items name, in the server's order
  std::vector<std::string> statusLido;   // each title's status as read
  std::vector<bool> liquidado;           // settled by an item of the file
  std::vector<bool> alterado;            // to be written
  std::vector<bool> valido;              // per item: its nosso número is a number
  std::vector<TRetorno> conflitos;       // one per item that could not be applied, with its motive
  TotaisRetorno totais;
};
}  // namespace qv::finance::boletos
