#pragma once
// Sicoob's cooperatives issuing through Bradesco: slips of bank 237 whose nosso número carries the year of the
// document and the agreement ahead of its six digits, CNAB 400 remittances whose header names the correspondent
// BANCOOB (756), and CNAB 400 returns from 756.

#include "bankslips/BancoClass.h"
#include "bankslips/bancos/BancoBradesco.h"

namespace qv::boleto {

class TBancoBradescoSICOOB : public TBancoRegraBradesco {
 public:
  explicit TBancoBradescoSICOOB(TBancoBoleto& owner);

  // Year of the document date in two digits, the agreement in three and the six-digit nosso número.
  std::string NossoNumeroEstendido(const TTitulo& titulo) const;
  std::string DefineComposicaoNossoNumero(const TTitulo& titulo) const override;
  std::string DefineCampoLivreCodigoBarras(const TTitulo& titulo) override;
  // The extended nosso número and its digit, with no separator.
  std::string MontarCampoNossoNumero(const TTitulo& titulo) override;
  std::string MontaInstrucoesCNAB400(const TTitulo& titulo, int nrRegistro) override;
  void GerarRegistroHeader400(int NumeroRemessa, std::vector<std::string>& ARemessa) override;
  std::string CampoDetalhe400(int campo, const TTitulo& titulo) override;
  using TBancoClass::CodMotivoRejeicaoToDescricao;
  std::string CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, int codigo) const override;
  std::string TipoOcorrenciaToCodRemessa(TTipoOcorrencia tipo) const override;
  // Its return's header carries Sicoob's number.
  bool RetornoDoBanco400(std::string_view header) const override;
  void LerHeaderRetorno400(std::string_view header, std::string_view primeiroDetalhe) override;
  void ConfereDetalheRetorno400(std::string_view linha, std::size_t numeroLinha) const override;
  void LerDetalheRetorno400(std::string_view header, std::string_view linha, TTitulo& titulo) override;
};

}  // namespace qv::boleto
