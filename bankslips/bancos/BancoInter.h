#pragma once
// Banco Inter (077), in CNAB 400 only: nosso-número digit modulo 10 over agency, wallet and number, ten digits
// for every wallet but the bank-numbered 112 (eleven), the barcode of agency, wallet, beneficiary code and
// nosso número, one detail per title, and the tables it shares with BS2.

#include "bankslips/BancoClass.h"

namespace qv::boleto {

class TBancoInter : public TBancoClass {
 public:
  explicit TBancoInter(TBancoBoleto& owner);

  std::string GetLocalPagamento() const override;
  std::string CalcularDigitoVerificador(const TTitulo& titulo) override;
  // 11 for wallet "112", else 10; kept as TamanhoMaximoNossoNum, though each title's own wallet decides its
  // length wherever this class uses it.
  int CalcularTamMaximoNossoNumero(std::string_view carteira, std::string_view nossoNumero = {},
                                   std::string_view convenio = {}) override;
  using TBancoClass::CodMotivoRejeicaoToDescricao;
  std::string CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, int codigo) const override;
  // Agency, wallet, beneficiary code and nosso número: a whole barcode for wallet 112, refused for the
  // ten-digit wallets, whose field is one digit short.
  std::string DefineCampoLivreCodigoBarras(const TTitulo& titulo) override;
  std::string MontarCodigoBarras(const TTitulo& titulo) override;
  std::string MontarCampoNossoNumero(const TTitulo& titulo) override;
  std::string MontarCampoCodigoCedente(const TTitulo& titulo) override;
  // Wallet 112 leaves the title with eleven zeros: the bank numbers it.
  void PreparaDetalhe400(TTitulo& titulo) override;
  std::string CampoDetalhe400(int campo, const TTitulo& titulo) override;
  void GerarRegistroTrailler400(std::vector<std::string>& ARemessa) override;
  void LerHeaderRetorno400(std::string_view header, std::string_view primeiroDetalhe) override;
  // The nosso número by the wallet, the payer, a refusal's text and the beneficiary when read from the file.
  void LerDetalheRetorno400(std::string_view header, std::string_view linha, TTitulo& titulo) override;
  // "CI400_001_" + NumeroArquivo in at least seven digits + ".rem".
  std::string CalcularNomeArquivoRemessa() const override;
  // The file is named after the remittance's own number, whatever name the component was given.
  void AntesDaRemessa(int numeroRemessa) override;

 private:
  // The nosso número of a title at its own wallet's length.
  std::string NossoNumeroDaCarteira(const TTitulo& titulo) const;
};

}  // namespace qv::boleto
