#pragma once
// Banco BS2 (218), in CNAB 400 only: nosso-número digit modulo 11 with weights 2 to 9 whose remainders 0 and 1
// print "1" before layout version 6 and "0" from it on, the free field "001" + code + nosso número + digit +
// "8", detail fields that follow the layout version, the e-mail and NF-e record of wallet 41, and the tables
// it shares with Inter.

#include "bankslips/BancoClass.h"

namespace qv::boleto {

class TBancoBS2 : public TBancoClass {
 public:
  explicit TBancoBS2(TBancoBoleto& owner);

  std::string GetLocalPagamento() const override;
  std::string DefineCampoLivreCodigoBarras(const TTitulo& titulo) override;
  std::string CalcularDigitoVerificador(const TTitulo& titulo) override;
  using TBancoClass::CodMotivoRejeicaoToDescricao;
  std::string CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, int codigo) const override;
  // The last ten digits of the nosso número and the digit weighed over all eleven.
  std::string MontarCampoNossoNumero(const TTitulo& titulo) override;
  std::string MontarCampoCodigoCedente(const TTitulo& titulo) override;
  void GerarRegistroHeader400(int NumeroRemessa, std::vector<std::string>& ARemessa) override;
  std::string CampoDetalhe400(int campo, const TTitulo& titulo) override;
  // Wallet 41's record of the payer's e-mail and the invoice's key.
  void RegistrosAposDetalhe400(TTitulo& titulo, std::size_t anteriores,
                               std::vector<std::string>& registros) override;
  // The beneficiary is neither checked nor taken: the file does not carry it.
  void LerHeaderRetorno400(std::string_view header, std::string_view primeiroDetalhe) override;
  // The seu número, trimmed, stands for the document number too.
  void LerDetalheRetorno400(std::string_view header, std::string_view linha, TTitulo& titulo) override;
  // The component's name, or "BS2_REM_" + ddmmyyyy + the first free "_00" to "_99" + ".rem".
  std::string CalcularNomeArquivoRemessa() const override;

  static std::string EspecieDocToCod(std::string_view especie);
  static std::string CodToEspecieDoc(std::string_view codigo);
};

}  // namespace qv::boleto
