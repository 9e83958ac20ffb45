#pragma once
// A bank for tests: it answers a CNAB 400 remittance with the return the bank would send, each detail
// "registered" or "paid", from a map of where that bank writes and reads each field. Return lines are built
// with TLinhaRetorno at the columns the readers use.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
  std::string liquidacao = "06";  // the occurrence of a paid title
  char tipoDetalhe = '1';         // the record type of the remittance's details
  char tipoRetorno = '1';         // and of the return's
  std::string formatoData = "ddmmyy";  // of the dates the bank writes in its return
  // The return header's columns 27-46 (agency, account and their digits) when the bank writes its own record
  // of the beneficiary there rather than the remittance header's columns.
  std::string cabecalhoBeneficiario;
  // Columns each return detail repeats from its remittance detail as they are (the beneficiary's document and
  // code, say), and values every return detail carries.
  TColunas copiaDaRemessa;
  std::vector<std::pair<TColunas, std::string>> constantes;
  // Where not set, the columns most banks keep from the common layout.
  struct {
    TColunas nossoNumero, seuNumero{38, 62}, numeroDocumento{111, 120}, vencimento{121, 126}, valor{127, 139},
        carteira;
  } remessa;
  struct {
    TColunas nossoNumero, seuNumero{38, 62}, numeroDocumento{117, 126}, ocorrencia{109, 110},
        dataOcorrencia{111, 116}, vencimento{147, 152}, valor{153, 165}, valorPago{254, 266}, dataCredito, carteira,
        agencia, conta, contaDigito, motivos;
    TColunas dataCreditoLida;  // where a reader looks for a credit before it reads its date, when elsewhere
  } retorno;
};

const TMapaBanco400& MapaBradesco400();
const TMapaBanco400& MapaCaixa400();
// Banco do Brasil with an agreement of seven characters: details of type 7, the number's last ten digits.
const TMapaBanco400& MapaBancoBrasil400();
// AILOS: details of type 7 both ways, the amount received at 306-318.
const TMapaBanco400& MapaCecred400();
// Caixa's SICOB with an agreement of more than six characters: details of type 7, a credit flagged at 176-181
// and dated at 294-299.
const TMapaBanco400& MapaSicob400();
// CrediSIS in Banco do Brasil's layouts: six-character agreements (type 1, the number at 63-73) and seven
// (type 7, the number's last ten digits).
const TMapaBanco400& MapaCredisis400Convenio6();
const TMapaBanco400& MapaCredisis400Convenio7();

// Itaú's columns; its details carry no agency or account for the fake bank to copy.
const TMapaBanco400& MapaItau400();

// Fibra's columns; the bank names no beneficiary in its details.
const TMapaBanco400& MapaFibra400();
// Industrial do Brasil on Fibra's detail: its occurrence at 109-110, the beneficiary's document and code sent
// back as they went, and each title simple. Original's files carry their titles at the same columns.
const TMapaBanco400& MapaIndustrialBrasil400();

// Daycoval's columns, eight digits of the number at 63-70; its return dates no credit, and names the wallet of
// the agreement (121) and each title simple. Pine's files lay their titles out the same way.
const TMapaBanco400& MapaDaycoval400();

// The return a bank sends for a remittance (CR LF lines, as read from the file): its header, one detail per
// type 1 remittance detail with `ocorrencia` ("02" registered, "06" paid: the face value paid and credited on
// `data`), and its trailer.
std::string RetornoDaRemessa400(std::string_view remessa, const TMapaBanco400& mapa, std::string_view ocorrencia,
                                qv::data::Date data);

// Where one bank's CNAB 240 files carry a title: in the remittance's segment P and in the return's T and U.
struct TMapaBanco240 {
  std::string liquidacao = "06";  // the occurrence of a paid title
  TColunas dataArquivo{144, 151};  // of the return header, DDMMYYYY
  // Where the return's batch header carries the beneficiary's CNPJ or CPF, when the bank's reader takes it from
  // there, and the one the bank has on record for the tests' beneficiary.
  TColunas documentoLote;
  std::string documento;
  std::string carteira;  // the wallet the bank returns when the segment P carries none
  struct {
    TColunas nossoNumero, carteira, numeroDocumento, vencimento, valor, seuNumero;
  } p, t;
  // FEBRABAN's segment U: the amount the payer paid, the net the bank credits (the same: the fake bank takes no
  // tariff), the dates.
  struct {
    TColunas valorPago{78, 92}, valorLiquido{93, 107}, dataOcorrencia{138, 145}, dataCredito{146, 153};
  } u;
};

// FEBRABAN's segments as most banks lay them out, the number's twenty columns from 38 in P and T.
TMapaBanco240 MapaFebraban240();
// Banco da Amazônia: FEBRABAN's segments.
const TMapaBanco240& MapaAmazonia240();
// Sicoob through Banco do Brasil: a remittance without batch header, its segments one column off FEBRABAN's.
const TMapaBanco240& MapaBancoBrasilSicoob240();

// A return built in a test made a whole file, as banks send them: its trailers count its records (CNAB 400: the
// trailer's sequence at 395-400, a type 9 line inside the file dropped; with Bradesco's number, the trailer's
// counts of each occurrence and the face value of the entries; CNAB 240: a batch header before details that
// have none and a batch trailer after them, each batch's records and, for a charging batch, its T segments and
// the sum of their face value at `valorT`, then the file's batches and records). Lines keep their ends (CR LF
// or LF) and a last line end stays.
std::string RetornoInteiro(std::string_view retorno, TColunas valorT = {82, 96});

// The return a bank sends for a CNAB 240 remittance (CR LF lines): the remittance's header marked as a return
// and dated `data`, a batch header, a segment T and a U for each segment P with `ocorrencia` (paid at face
// value and credited on `data` when it is the map's settlement), and the batch and file trailers.
std::string RetornoDaRemessa240(std::string_view remessa, const TMapaBanco240& mapa, std::string_view ocorrencia,
                                qv::data::Date data);

}  // namespace qv::boleto::teste
