#pragma once
// Banco Sofisa (637) for slips cleared through Santander: the barcode and the details name bank 033, the header
// names Sofisa, and the return reader takes files of either number. Only CNAB 400: the CNAB 240 header, reader
// and code tables refuse the layout. Its reasons are texts that begin with their code, letters included.

#include "bankslips/BancoClass.h"

namespace qv::boleto {

class TBancoSofisaSantander : public TBancoClass {
 public:
  explicit TBancoSofisaSantander(TBancoBoleto& owner);

  // Modulo 11 with weights 2-9 over the 12 digits of the nosso número.
  std::string DefineComposicaoNossoNumero(const TTitulo& titulo) const override;
  std::string DefineCampoLivreCodigoBarras(const TTitulo& titulo) override;
  std::string TipoOcorrenciaToDescricao(TTipoOcorrencia tipo) const override;
  TTipoOcorrencia CodOcorrenciaToTipo(int codigo) const override;
  std::string TipoOcorrenciaToCod(TTipoOcorrencia tipo) const override;
  // The nosso número, a blank and its digit; wallets 4, 5 and 6 of the title become 101, 102 and 201.
  std::string MontarCampoNossoNumero(const TTitulo& titulo) override;
  std::string MontarCampoCodigoCedente(const TTitulo& titulo) override;
  // Instruction 06 for a title protested after its due date, the second instruction none.
  void PreparaDetalhe400(TTitulo& titulo) override;
  // The detail, 444 columns with an NF-e key.
  std::span<const TColunaDetalhe400> ColunasDetalhe400DoTitulo(const TTitulo& titulo) const override;
  std::string CampoDetalhe400(int campo, const TTitulo& titulo) override;
  // For a title with messages, its message record.
  void RegistrosAposDetalhe400(TTitulo& titulo, std::size_t anteriores,
                               std::vector<std::string>& registros) override;
  // Its returns carry 033 or 637.
  bool RetornoDoBanco400(std::string_view header) const override;
  void LerHeaderRetorno400(std::string_view header, std::string_view primeiroDetalhe) override;
  // The correspondent's nosso número, the species and the reasons.
  void LerDetalheRetorno400(std::string_view header, std::string_view linha, TTitulo& titulo) override;

  // The reason's text from the list of the occurrence: refused entry, write-off or instruction.
  std::string MotivoRejeicao(TTipoOcorrencia tipo, std::string_view codigo) const;
};

}  // namespace qv::boleto
