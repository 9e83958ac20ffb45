#pragma once
// Banco Votorantim (655), in CNAB 400 only: a modulo-11 nosso-número digit the slip does not carry, the
// barcode around the agreement number, its detail and return reader, and its occurrence and reason texts.

#include "bankslips/BancoClass.h"

namespace qv::boleto {

class TBancoVotorantim : public TBancoClass {
 public:
  explicit TBancoVotorantim(TBancoBoleto& owner);

  // Modulo 11 over the nosso número: remainder 0 prints "1", remainder 1 prints "0".
  std::string CalcularDigitoVerificador(const TTitulo& titulo) override;
  TTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) const override;
  // Agreement, "500", the nosso número's last nine digits in ten, "00".
  std::string DefineCampoLivreCodigoBarras(const TTitulo& titulo) override;
  std::string MontarCampoNossoNumero(const TTitulo& titulo) override;
  std::string MontarCampoCodigoCedente(const TTitulo& titulo) override;
  void GerarRegistroHeader400(int NumeroRemessa, std::vector<std::string>& ARemessa) override;
  std::string CampoDetalhe400(int campo, const TTitulo& titulo) override;
  // The beneficiary's code at 27-36 must be the component's unless the return gives the beneficiary.
  void LerHeaderRetorno400(std::string_view header, std::string_view detalhe) override;
  // The reasons of a refusal (codes 03 and 16) at 367-374, and the species.
  void LerDetalheRetorno400(std::string_view header, std::string_view linha, TTitulo& titulo) override;

 private:
  int FNumeroRemessa = 0;
};

}  // namespace qv::boleto
