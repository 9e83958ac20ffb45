#pragma once
// Banco do Brasil's CNAB 400 layouts, which the banks and cooperatives on them write and read too: the detail
// record, type 1 for an agreement of up to six characters, type 7, whose columns 32-101 sit further on, for one
// of seven, and the return reader's part of them. The detail's fields no column kind says are worked out once
// per title, before the record, into TDetalhe400BB.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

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
void PagadorDetalhe400BB(const TSacado& sacado, TDetalhe400BB& detalhe);

// How a bank of Banco do Brasil's CNAB 400 layouts reads its returns where it differs from Banco do Brasil.
struct TOpcoesRetorno400BB {
  // The agreement is taken from the header when the file's beneficiary is read.
  bool convenioDoArquivo = true;
  // Reasons only for occurrences 2 to 10, not for 85 and above.
  bool motivosAte10 = false;
  // The nosso número of the six-character layout always at columns 63-73.
  bool nossoNumero63a73 = false;
};
// What Banco do Brasil's CNAB 400 return gives besides its columns (ColunasRetorno400), in the layout of the
// beneficiary's agreement (up to six characters, or seven), for the banks of its layouts: each bank's hooks of
// the base's reader call these.
class TLeitorRetorno400BB {
 public:
  explicit TLeitorRetorno400BB(TOpcoesRetorno400BB opcoes = {}) : fOpcoes(opcoes) {}
  static std::span<const TColunaRetorno400> ColunasRetorno400();
  // The beneficiary and the file's number and date; the layout by the agreement, the nosso número's length by it.
  void LerHeader(TBancoClass& banco, std::string_view header);
  // Type 1, and type 7 in the seven-character layout.
  bool Detalhe(std::string_view linha) const;
  // A reason that is no number cannot be told apart from a shifted line: refused, naming the line.
  void Confere(std::string_view linha, std::size_t numeroLinha) const;
  // The seu número and nosso número of the layout, the settlement's code and the reason.
  void LerDetalhe(TBancoClass& banco, std::string_view linha, TTitulo& titulo) const;

 private:
  TOpcoesRetorno400BB fOpcoes;
  bool fSete = false;
};

// A bank that reads its CNAB 400 returns as Banco do Brasil does: the base reader's hooks go to its reader.
class TBancoRetorno400BB : public TBancoClass {
 public:
  explicit TBancoRetorno400BB(TBancoBoleto& owner, TOpcoesRetorno400BB opcoes = {})
      : TBancoClass(owner), fLeitor400(opcoes) {}
  void LerHeaderRetorno400(std::string_view header, std::string_view primeiroDetalhe) override;
  bool DetalheRetorno400(std::string_view linha) const override;
  void ConfereDetalheRetorno400(std::string_view linha, std::size_t numeroLinha) const override;
  void LerDetalheRetorno400(std::string_view header, std::string_view linha, TTitulo& titulo) override;

 private:
  TLeitorRetorno400BB fLeitor400;
};

}  // namespace qv::boleto
