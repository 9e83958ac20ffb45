#pragma once
// A return file checked whole before a title is taken from it. Its header, every batch and its trailer are found
// by their record types; every line must be as wide as the layout; the trailer's counts (and the totals a bank's
// layout gives) must agree with the details. A file that fails any of this is refused with every difference
// named, so that a file cut short, or one whose last title lost its trailer, never settles a title on what is
// left of it. A check of the titles read against the trailers' totals follows the bank's reader.

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/Currency.h"

namespace qv::boleto {

class TTitulo;

// Where a bank's CNAB 400 trailer counts the details of some occurrences, and sums one of their amounts; codes
// are those of the details' columns 109-110, and an empty list counts every detail of type 1.
struct TTotalTrailer400 {
  int quantidadeDe = 0, quantidadeAte = 0;
  int valorDe = 0, valorAte = 0;  // 0 when the trailer sums no amount
  std::span<const std::string_view> ocorrencias;
  int valorDetalheDe = 153, valorDetalheAte = 165;  // the detail's amount the trailer sums: its face value
  std::string_view nome;                            // how the message names the total
};

class TArquivoRetorno {
 public:
  // The records of a CNAB 240 file; raises naming every fault found.
  static TArquivoRetorno Cnab240(const std::vector<std::string>& linhas);
  // The records of a CNAB 400 file, with the bank's trailer totals.
  static TArquivoRetorno Cnab400(const std::vector<std::string>& linhas, std::span<const TTotalTrailer400> totais = {});

  // After the bank's reader: the titles it took must be those the trailers count and sum (CNAB 240, where the
  // batches are of charging and their trailers give a total).
  void ConfereTitulos(std::span<const std::unique_ptr<TTitulo>> titulos) const;

 private:
  struct Lote {
    std::size_t header = 0, trailer = 0;
    bool cobranca = false;
    long long quantidade = 0;  // the titles its trailer counts
    qv::data::Currency valor;  // and their sum
  };
  std::vector<Lote> fLotes;
};

// The details of a checked file: the lines between its header and its trailer.
std::span<const std::string> DetalhesRetorno(const std::vector<std::string>& linhas);
// The number (from 1) of one of those lines in its file, for messages.
std::size_t NumeroLinha(const std::vector<std::string>& linhas, const std::string& linha);

}  // namespace qv::boleto
