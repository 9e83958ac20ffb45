#pragma once
// The rules of a received service note, apart from its window so they can be checked by tables: the
// document models and the natures each regime may use, a line's total and taxes (two decimals by the
// ABNT rule), the line rules and the model-66 warnings at confirmation, the note's totals, the CT-e
// key against the typed number and series, and the instalments of a payable title.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/Currency.h"
#include "platform/data/DateTime.h"

namespace qv::servicos {

struct ModeloNFSEntrada {
  int codigo;
  const char* descricao;
};
// The 26 models a received note may have, in the order the list shows them.
const std::vector<ModeloNFSEntrada>& ModelosNFSEntrada();

constexpr int kRegimeSimplesNacional = 3;
// The natures of operation a company may pick: Simples Nacional keeps its own, every other regime the
// rest. Model 6 switches to the second list and model 0 to the first.
std::string FiltroNaturezas(int regime, int modelo = -1);
// The start and end municipalities are typed only for transport documents.
inline bool ModeloTransporte(int modelo) { return modelo == 57 || modelo == 67; }

// One tax of a line. `cst` is the key of the situation's auxiliary table, not the official number.
struct ImpostoLinha {
  int cst = 0;
  double base = 0, aliquota = 0, valor = 0;
  bool editavel = true;
};

struct LinhaNFSEntrada {
  double bruto = 0, frete = 0, outros = 0, desconto = 0, total = 0;
  int origem = 1;
  std::int64_t codigoLst = 0;
  std::int64_t natureza = 0;
  ImpostoLinha iss, icms, pis, cofins;
};

// total = gross + freight + other values − discount, not rounded.
void CalculaTotal(LinhaNFSEntrada& linha);
// Situation keys 1, 2, 3, 10 and 11 are taxed on the typed base and rate; any other clears and locks them.
void CalculaICMS(LinhaNFSEntrada& linha);
void CalculaISS(LinhaNFSEntrada& linha);
// PIS or COFINS: keys 26 to 30, or none, clear and lock it; otherwise an empty base takes the line
// total and the rate is the company's.
void CalculaPisCofins(ImpostoLinha& imposto, double totalLinha, double aliquotaEmpresa);

// The PIS and COFINS situations (50/56 and 60/67) that ask for a nature of operation.
bool PedeNatureza(const LinhaNFSEntrada& linha);
// Whether the nature field is shown, and whether a situation change keeps the nature typed.
bool NaturezaVisivel(int modelo, const LinhaNFSEntrada& linha);
bool MantemNatureza(int modelo, const LinhaNFSEntrada& linha);

// The first line rule the line breaks at "Gravar"; an empty text when it may be confirmed. The
// model-57 one is a question (Yes keeps the line open).
struct RegraLinha {
  std::string texto;
  bool pergunta = false;
  bool ok() const { return texto.empty(); }
};
RegraLinha ConfereLinha(int modelo, int regime, const LinhaNFSEntrada& linha);
// The warnings of a model-66 line about the tax files; empty when there is nothing to say.
std::string AvisosModelo66(const LinhaNFSEntrada& linha);

struct TotaisNFSEntrada {
  qv::data::Currency bruto, desconto, liquido, bcIss, iss, bcIcms, icms, bcPis, pis, bcCofins, cofins;
};
TotaisNFSEntrada SomaTotais(const std::vector<LinhaNFSEntrada>& linhas);

// A model-57 note's number and series against those its access key holds (positions 26 to 34 and 23
// to 25, without leading zeros): the lines of each mismatch, empty when both agree.
std::string ConfereChaveCTe(std::string_view chave, std::string_view numero, std::string_view serie);
constexpr const char* kCabecalhoChaveCTe =
    "Campos informados não conferem com a chave do CT-e.Favor corrigir para prosseguir:\r";

// The instalments of a title saved with `numParcelas` of 2 or more: each is due one calendar month
// after the one before (the month's last day where it is shorter) and owes the typed value divided
// by the number of instalments, truncated to cents; the last owes the rest.
struct ParcelaNFSEntrada {
  qv::data::Date vencimento;
  int parcela = 1;
  qv::data::Currency valor;
};
std::vector<ParcelaNFSEntrada> GeraParcelas(qv::data::Currency valor, int numParcelas, qv::data::Date vencimento,
                                            int primeiraParcela = 1);

// The question asked when a title lacks its number or value; empty when neither is missing.
std::string CamposInvalidosTitulo(std::string_view numero, qv::data::Currency valor);

// What a carrier's CT-e gives a received note and a newly registered carrier.
// The phone: fewer than 11 digits as "(27)3333-4444"; more, without a leading trunk "0", the first
// 11 as "(27)99999-8888". A shorter number fills the pattern from the left as far as it goes.
std::string TelefoneTransportador(std::string_view fone);
// The eight digits of a postal code, leading zeros kept: "01310-100".
std::string CepTransportador(int cep);
// Fourteen characters as "11.222.333/0001-81".
std::string CnpjFormatado(std::string_view cnpj);
// Letters a to z upper-cased, everything else (accented letters too) as it stands.
std::string MaiusculasAscii(std::string_view texto);
// The entry CFOP of a carrier's output CFOP: "2." from another state, "1." from the company's own,
// then the CFOP's characters 2 to 4 (5353 gives "1.353" or "2.353").
std::string CfopEntradaCTe(int cfop, bool outroEstado);

// Which freight a carrier's CT-e the company took is (the EFD-Contribuições' IND_NAT_FRT), from its
// sender's and recipient's CNPJ against the company's: sent by the company to another of its own
// establishments, a transfer of finished goods (4); to anyone else, the freight of its sale, which it
// bears as the one who took it (0, "operações de vendas, com ônus suportado pelo estabelecimento
// vendedor"); received by the company, of its purchase (2; the file says 3 when the line takes no
// credit); neither, other (9). Documents compare by the CNPJ's root (8 characters).
int NaturezaFreteCTe(std::string_view cnpjEmpresa, std::string_view remetente, std::string_view destinatario);


}  // namespace qv::servicos
