#pragma once
// What the banks of the ASBACE convention (Banrisul, BRB, Banese, Banestes) share: the two check digits of the
// key their barcodes carry as free field, the key printed in blocks, and the CNAB 400 header and detail that
// Banese and Banestes lay out alike.

#include <span>
#include <string>
#include <string_view>

#include "bankslips/BancoClass.h"
#include "platform/data/DateTime.h"

namespace qv::boleto {

class TCedente;
class TTitulo;

// The first digit is modulo 10 with weights 2,1 from the right; the second modulo 11 with weights 2-7 over the
// text and the first digit. A second remainder of 1 raises the first digit by one (9 becoming 0) and the second
// is weighed again; one raise always suffices. Anything but digits raises, naming the text: no digit is made up.
std::string CalculaDigitosChaveASBACE(std::string_view ChaveASBACESemDigito);
// "1234 5678 0001 2345 6784 0210 3": blocks of four and the rest.
std::string AgrupaChaveASBACE(std::string_view chave);

// The eight amounts of a CNAB 240 segment U (columns 18-137): interest, discount, rebate, IOF, paid, received,
// other costs and other credits.
void LeValoresSegmentoU(std::string_view linha, TTitulo& titulo);
// The kind of document of a CNAB 400 return's code (columns 174-175): "99" for blanks, "DV" for a code not known.
std::string EspecieRetornoASBACE400(std::string_view codigo);
// The `quantos` two-digit reason codes of a CNAB 400 return detail from column `de` on, each kept (a blank one
// as "00") and those not "00" worded by `banco`.
void MotivosRetornoASBACE400(const TBancoClass& banco, TTitulo& titulo, std::string_view linha, int de,
                             int quantos);

// What the CNAB 400 header and detail of Banese and Banestes hold of each bank.
struct TRegistroASBACE400 {
  std::string_view numero;   // "047", "021"
  std::string_view nome;     // columns 80-87 of the header
  std::string conta;         // columns 27-37 of the header, 18-28 of the detail
  std::string nossoNumero;   // columns 63-72, the zeros that fill them on the right added here
  std::string movimento;     // columns 109-110
  std::string codigoMora;    // column 161
};

std::string MontarHeaderASBACE400(const TCedente& cedente, const TRegistroASBACE400& banco, qv::data::Date data);

// The detail record Banese and Banestes lay out alike, column by column; the bank answers its DoBanco fields by
// CampoDetalheASBACE400, with what it holds of its own for the title; `identificacao` names the title in errors.
extern const std::span<const TColunaDetalhe400> kDetalheASBACE400;
std::string CampoDetalheASBACE400(int campo, const TCedente& cedente, const TTitulo& titulo,
                                  const TRegistroASBACE400& banco, std::string_view identificacao);

}  // namespace qv::boleto
