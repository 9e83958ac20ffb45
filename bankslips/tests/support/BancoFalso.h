#pragma once
// A bank for tests: it answers a CNAB 400 remittance with the return the bank would send, each detail
// "registered" or "paid", from a map of where that bank writes and reads each field. Return lines are built
// with TLinhaRetorno at the columns the readers use.

#include <string>
#include <string_view>

#include "platform/data/DateTime.h"

namespace qv::boleto::teste {

// A return line: blanks, or a fill character, with values placed at their columns.
class TLinhaRetorno {
 public:
  explicit TLinhaRetorno(int largura, char preenche = ' ') : fLinha(static_cast<std::size_t>(largura), preenche) {}
  // The value cut or blank-filled to its columns.
  TLinhaRetorno& Coloca(int de, int ate, std::string_view valor);
  // A number zero-filled to its columns.
  TLinhaRetorno& Numero(int de, int ate, long long valor);
  const std::string& Linha() const { return fLinha; }

 private:
  std::string fLinha;
};

struct TColunas {
  int de = 0, ate = 0;
};

// Where one bank's CNAB 400 files carry a title: in its remittance detail (type 1) and in its return detail.
struct TMapaBanco400 {
  std::string numero;  // three digits
  std::string nome;
  struct {
    TColunas nossoNumero, seuNumero, numeroDocumento, vencimento, valor, carteira;
  } remessa;
  struct {
    TColunas nossoNumero, seuNumero, numeroDocumento, ocorrencia, dataOcorrencia, vencimento, valor, valorPago,
        dataCredito, carteira, agencia, conta, contaDigito, motivos;
  } retorno;
};

const TMapaBanco400& MapaBradesco400();

// Itaú's columns; its details carry no agency or account for the fake bank to copy.
const TMapaBanco400& MapaItau400();

// The return a bank sends for a remittance (CR LF lines, as read from the file): its header, one detail per
// type 1 remittance detail with `ocorrencia` ("02" registered, "06" paid: the face value paid and credited on
// `data`), and its trailer.
std::string RetornoDaRemessa400(std::string_view remessa, const TMapaBanco400& mapa, std::string_view ocorrencia,
                                qv::data::Date data);

}  // namespace qv::boleto::teste
