#pragma once
// Unicred do Brasil (136), on Unicred's free field and code hooks: a nosso número of its own digits, its own
// CNAB 240 headers and details and CNAB 400 detail, a CNAB 400 reader of its own and the engine's CNAB 240
// reader through its hooks, with instruction-origin, movement-complement and payment-channel texts.

#include "bankslips/bancos/BancoUnicredRS.h"

namespace qv::boleto {

class TBancoUnicredES : public TBancoUnicredRS {
 public:
  explicit TBancoUnicredES(TBancoBoleto& owner);

  std::string DefineComposicaoNossoNumero(const TTitulo& titulo) const override;
  std::string DefineCodigoProtesto(const TTitulo& titulo) const override;
  int DefinePosicaoNossoNumeroRetorno() const override;
  std::string DefineSeuNumeroRetorno(std::string_view linha) const override;
  std::string DefinerCnpjCPFRetorno240(std::string_view linha) const override;
  std::string DefineNumeroDocumentoRetorno(std::string_view linha) const override;
  void DefineRejeicaoComplementoRetorno(std::string_view linha, TTitulo& titulo) override;
  void DefineCanalLiquidacaoRetorno240(std::string_view linha, TTitulo& titulo) override;
  std::string TipoOcorrenciaToDescricao(TTipoOcorrencia tipo) const override;
  using TBancoUnicredRS::CodMotivoRejeicaoToDescricao;
  // The instruction that originated the occurrence; the kind does not matter.
  std::string CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, int codigo) const override;
  TTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) const override;
  std::string TipoOcorrenciaToCodRemessa(TTipoOcorrencia tipo) const override;
  std::string MontarCampoNossoNumero(const TTitulo& titulo) override;
  void GerarRegistroHeader400(int NumeroRemessa, std::vector<std::string>& ARemessa) override;
  // The batch starts as the base's, the agency-account digit taken from the account's.
  void IniciaRemessa240(int NumeroRemessa) override;
  // The bank's name (1: "UNICRED" in the layout 944) and the lot's layout version (2: 044 in it).
  std::string CampoHeader240(int campo) const override;
  // A fixed fine makes the title's fine code fixed.
  void PreparaDetalhe400(TTitulo& titulo) override;
  std::string CampoDetalhe400(int campo, const TTitulo& titulo) override;
  // In Santa Catarina the document number right-aligned in its 15 columns; the protest's or negativation's
  // days checked.
  void PreparaSegmentos240(TTitulo& titulo) override;
  void LerHeaderRetorno400(std::string_view header, std::string_view primeiroDetalhe) override;
  // The occurrence, read from the remittance's movement when the detail answers one, and its complements.
  void LerDetalheRetorno400(std::string_view header, std::string_view linha, TTitulo& titulo) override;

  // The pledge flag of segment P.
  std::string DefineCaucionada(const TTitulo& titulo) const;
  static std::string CodComplementoMovimento(std::string_view codigo);
  static std::string CodigoLiquidacaoDescricao(int codigo);

 private:
  // The days of the title's protest or negativation, by its code; raises when the code asks for days it has none.
  int DiasProtesto240(const TTitulo& titulo) const;
};

}  // namespace qv::boleto
