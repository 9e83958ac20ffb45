#pragma once
// The rules of a bank return file that need no server: which numbers of an item count, what an item
// does to the receivable title it names, and the texts the processing writes and shows.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "finance/boletos/Boleto.h"
#include "platform/data/Currency.h"

namespace qv::finance::boletos {

// A number of a return item (nosso número, seu número): the trimmed text as a 64-bit integer above
// 0; nothing for anything else. Compared as numbers, "0000000123" names title 123.
std::optional<std::int64_t> NumeroRetorno(std::string_view texto);

// What one item does to its title of status `statusTitulo`: a settlement, the bank's nosso número
// stored, and the conflict motive (empty when none). A settlement may carry a conflict too (paid
// less than the title).
struct AplicacaoRetorno {
  bool liquida = false;
  bool gravaNossoNumero = false;
  std::string conflito;
};
AplicacaoRetorno AplicacaoDoRetorno(char statusTitulo, const TRetorno& item, qv::data::Currency valorTitulo);

// The motives an item gets before any title is looked at; each goes before the item's earlier one.
std::string MotivoNossoNumeroInvalido(std::string_view anterior);
std::string MotivoTituloNaoLocalizado(std::string_view anterior);

// What the processed-file record keeps of the path: from the first "IED" on, else the whole path,
// in either case its last 100 characters.
std::string ArquivoRetornoGravado(std::string_view caminho);

struct TotaisRetorno {
  std::int64_t titulosRetorno = 0;  // items read
  std::int64_t titulos = 0;         // titles found
  std::int64_t conflitos = 0;
  std::int64_t processados = 0;     // titles this processing changed the status of
  std::int64_t processadosAntes = 0;  // by the file's earlier processings
  std::int64_t naoEncontrados = 0;
  std::int64_t registrados = 0;
  std::int64_t naoRegistrados = 0;
  qv::data::Currency valorTitulos;
  qv::data::Currency valorRecebido;  // the file's: the items' receipts, found or not
  qv::data::Currency creditado;      // what this processing settled: nothing for a title settled before
};
// The lines shown once the processing is committed, each value from column 20: what this processing did,
// and for a file processed before, what the earlier processings did.
std::string ResumoRetorno(const TotaisRetorno& t);

}  // namespace qv::finance::boletos
