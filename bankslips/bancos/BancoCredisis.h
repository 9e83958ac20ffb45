#pragma once
// CrediSIS (097). The nosso número of six digits weighs 2 to 9 (remainder 0 prints "1", 1 prints "0") and the
// printed field joins bank, digit, agency, agreement and number; CNAB 240 writes P, Q and R for every title and
// CNAB 400 follows Banco do Brasil's layouts of six- and seven-character agreements, readers included.

#include "bankslips/BancoClass.h"
#include "bankslips/bancos/ColunasBB400.h"

namespace qv::boleto {

class TZIRoBancoCredisis : public TZIRoBancoRetorno400BB {
 public:
  explicit TZIRoBancoCredisis(TZIRoBanco& owner);

  std::string CalcularDigitoVerificador(const TZIRoTitulo& titulo) override;
  std::string TipoOcorrenciaToDescricao(TZIRoTipoOcorrencia tipo) const override;
  TZIRoTipoOcorrencia CodOcorrenciaToTipo(int codigo) const override;
  std::string TipoOcorrenciaToCod(TZIRoTipoOcorrencia tipo) const override;
  using TZIRoBancoClass::CodMotivoRejeicaoToDescricao;
  std::string CodMotivoRejeicaoToDescricao(TZIRoTipoOcorrencia tipo, int codigo) const override;
  std::string MontarCodigoBarras(const TZIRoTitulo& titulo) override;
  std::string MontarCampoNossoNumero(const TZIRoTitulo& titulo) override;
  std::string MontarCampoCodigoCedente(const TZIRoTitulo& titulo) override;
  std::string MontarCampoCarteira(const TZIRoTitulo& titulo) override;
  void GerarRegistroHeader400(int NumeroRemessa, std::vector<std::string>& ARemessa) override;
  // The title's fields of Banco do Brasil's detail, its instructions fitted to its protest; a wallet that is no
  // number is refused.
  void PreparaDetalhe400(TZIRoTitulo& titulo) override;
  std::span<const TColunaDetalhe400> ColunasDetalhe400DoTitulo(const TZIRoTitulo& titulo) const override;
  std::string CampoDetalhe400(int campo, const TZIRoTitulo& titulo) override;
  // The fine record that follows every detail.
  void RegistrosAposDetalhe400(TZIRoTitulo& titulo, std::size_t anteriores,
                               std::vector<std::string>& registros) override;
  // Segments P, Q and R, under the bank's own movement codes.
  std::string MovimentoSegmentos240(const TZIRoTitulo& titulo) const override;
  // The species by the bank's CNAB 240 codes.
  void PreparaSegmentos240(TZIRoTitulo& titulo) override;
  // Banco do Brasil's return layouts.
  // FEBRABAN's segments T and U; the agreement, agency and account of the header, the nosso número at 52-57.
  void LerHeaderRetorno240(std::string_view header, std::string_view lote) override;
  void LerSegmentoT240(std::string_view linha, TZIRoTitulo& titulo) override;

  // The CNAB 400 nosso número, composed from the agreement as Banco do Brasil composes it.
  std::string MontarNossoNumeroConvenio(const TZIRoTitulo& titulo);

 private:
  TDetalhe400BB fDetalhe400;
};

}  // namespace qv::boleto
