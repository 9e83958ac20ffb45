#pragma once
// Banco do Brasil's CNAB 400 detail record, which the cooperatives on its layout write too: type 1 for an
// agreement of up to six characters, type 7, whose columns 32-101 sit further on, for one of seven. The
// fields no column kind says are worked out once per title, before the record, into TDetalhe400BB.

#include <span>
#include <string>

#include "bankslips/BancoClass.h"

namespace qv::boleto {

// A title's fields of the detail as its bank works them out.
struct TDetalhe400BB {
  std::string agencia, conta, convenio, nossoNumero, digito, indicadorAvalista, modalidade, tipoCarteira,
      movimento, especie, instrucoes, dataDesconto, pagador, endereco, bairro, cidade, mensagem, diasProtesto;
};

// The detail table of an agreement of seven characters or of fewer.
std::span<const TColunaDetalhe400> ColunasDetalhe400BB(bool convenioDeSete);
// A field of those tables from the worked-out fields.
std::string CampoDetalhe400BB(int campo, const TDetalhe400BB& detalhe);
// The payer's fields both write alike: kind (01, 02, or 00 for neither), address "street, number, complement",
// district and city trimmed.
void PagadorDetalhe400BB(const TZIRoSacado& sacado, TDetalhe400BB& detalhe);

}  // namespace qv::boleto
