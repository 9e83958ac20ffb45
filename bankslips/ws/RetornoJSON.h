#pragma once
// What the JSON clients of the banks share: members read the way every reader reads them (a missing member
// is empty, 0 or no date), the dates the banks write, texts cut to a bank's length, the fixed rejections of
// an empty answer, and the list of answers a list query fills.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/data/DateTime.h"

namespace qv::boleto {

class TMotorBoleto;
class TBoletoRetornoWS;
class TBoletoSacadoRet;

namespace wsjson {

using Json = nlohmann::ordered_json;

// A member's text; numbers and flags as their JSON text; missing or null, empty.
std::string Texto(const Json& o, std::string_view chave);
// A member as a whole number: numbers truncated, texts of digits read; anything else 0.
std::int64_t Inteiro(const Json& o, std::string_view chave);
// A member as a number: texts read with "." or ","; anything else 0.
double Numero(const Json& o, std::string_view chave);
// The member, or an empty object when it is missing or no object.
const Json& Objeto(const Json& o, std::string_view chave);
// The member's items, or an empty array when it is missing or no array.
const Json& Lista(const Json& o, std::string_view chave);

// "DD.MM.YYYY" (or with "/"); no date when the text is none.
qv::data::Date DataPontos(std::string_view texto);
// The first ten characters as "YYYY-MM-DD"; no date when they are none.
qv::data::Date DataIso(std::string_view texto);
// "YYYY-MM-DD".
std::string TextoIso(qv::data::Date d);
// The first `n` characters (not bytes) of a UTF-8 text.
std::string Primeiros(const std::string& texto, std::size_t n);
// The digits of a text, and the digits read as a 64-bit number (0 when there are none).
std::string Digitos(std::string_view texto);
// A text that is a whole number as that number; anything else 0.
std::int64_t ParaInteiro(std::string_view texto);
std::int64_t NumeroDosDigitos(std::string_view texto);

// The rejection a bank's empty answer with this status stands for.
struct TRespostaVazia {
  int status;
  const char* versao;
  const char* mensagem;
  const char* ocorrencia;
};
// An empty answer: a status of the table adds its rejection (true); any other failing status adds one
// rejection "HTTP_Code=" + status (false), as a silent failure would pass for a success; a success reads
// nothing (true). Returns false, leaving `resultado` alone, when the answer is not empty.
bool LerRespostaVazia(TBoletoRetornoWS& r, const std::string& corpo, int status,
                      std::span<const TRespostaVazia> textos, bool& resultado);
// One rejection from members of `o` named by the bank (a null name leaves its field empty).
void Rejeitar(TBoletoRetornoWS& r, const Json& o, const char* codigo, const char* versao, const char* mensagem,
              const char* ocorrencia = nullptr, const char* valor = nullptr);
// One rejection per item of the answer's "violacoes": "codigo", "parametro", and the message "razao de
// propriedade Valor :valor".
void RejeitarViolacoes(TBoletoRetornoWS& r, const Json& o);
// The payer of an answer, by the names the bank gives its members (a null name leaves its field alone).
struct TChavesPagador {
  const char *nome, *cidade, *uf, *bairro, *cep, *numero, *logradouro, *documento;
};
void LerPagador(const Json& p, TBoletoSacadoRet& s, const TChavesPagador& chaves);
// A new answer at the end of the component's list of query answers.
TBoletoRetornoWS& NovoRetornoLista(TMotorBoleto& boleto);

// The answers a list query fills: the first made at once with the status and the request (it takes the
// rejections), the first item into it, each further item into a new one.
class TListaRetornos {
 public:
  TListaRetornos(TMotorBoleto& boleto, int status, const std::string& envio);
  TBoletoRetornoWS& Primeiro() { return fPrimeiro; }
  TBoletoRetornoWS& Proximo();

 private:
  TMotorBoleto& fBoleto;
  TBoletoRetornoWS& fPrimeiro;
  bool fUsado = false;
};

}  // namespace wsjson
}  // namespace qv::boleto
