#pragma once
// Banco Sofisa issuing through Itaú: the slip is Itaú's (bank 341, its nosso número, digit and free field),
// the files go to Sofisa as correspondent 637 in CNAB 400 only, wallet 109 written as code 4, a detail of 400
// columns (444 ending in the NF-e key of a title that has one), a message record of type 2, and Sofisa's own
// occurrence codes.

#include "bankslips/bancos/BancoItau.h"

namespace qv::boleto {

class TBancoSofisaItau : public TBancoItau {
 public:
  explicit TBancoSofisaItau(TBancoBoleto& owner);

  // The code Sofisa gives a kind in its returns, so that each kind reads in Sofisa's words.
  // Refuses any wallet but 109; a protest after the due date puts "06" in an empty instruction.
  void PreparaDetalhe400(TTitulo& titulo) override;
  // Sofisa's detail, as through Santander but for its own fields (444 columns with the title's NF-e key), and
  // its message record.
  std::span<const TColunaDetalhe400> ColunasDetalhe400DoTitulo(const TTitulo& titulo) const override;
  std::string CampoDetalhe400(int campo, const TTitulo& titulo) override;
  void RegistrosAposDetalhe400(TTitulo& titulo, std::size_t anteriores,
                               std::vector<std::string>& registros) override;
  // Itaú's header on a file of bank 637; the beneficiary's code from the first detail.
  void LerHeaderRetorno400(std::string_view header, std::string_view primeiroDetalhe) override;

  // Sofisa's text of a rejection reason: empty for a code its kind does not list, the code and
  // " - Outros Motivos" for a kind without a list.
  std::string CodMotivoRejeicaoToDescricaoSofisa(TTipoOcorrencia tipo, std::string_view codigo) const;
};

}  // namespace qv::boleto
