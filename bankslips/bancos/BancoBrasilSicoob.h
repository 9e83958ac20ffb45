#pragma once
// A Sicoob cooperative registered through Banco do Brasil: the slip is Banco do Brasil's (001), its free field
// the ten-digit agreement and the seven-digit number; the CNAB 240 files are Sicoob's (756), one header line,
// segments P and Q per title and one trailer line.

#include "bankslips/BancoClass.h"

namespace qv::boleto {

class TBancoBrasilSICOOB : public TBancoClass {
 public:
  explicit TBancoBrasilSICOOB(TBancoBoleto& owner);

  // Weights 9 down to 2, the remainder printed, "0" for 10.
  std::string CalcularDigitoVerificador(const TTitulo& titulo) override;
  using TBancoClass::CodMotivoRejeicaoToDescricao;
  std::string CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, int codigo) const override;
  TTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) const override;
  std::string MontarCodigoBarras(const TTitulo& titulo) override;
  std::string MontarCampoNossoNumero(const TTitulo& titulo) override;
  std::string MontarCampoCodigoCedente(const TTitulo& titulo) override;
  std::string CampoHeader240(int campo) const override;
  // Segments P and Q.
  std::string MovimentoSegmentos240(const TTitulo& titulo) const override;
  void PreparaSegmentos240(TTitulo& titulo) override;
  // The fields of its segments no column kind says.
  std::string CampoDetalhe400(int campo, const TTitulo& titulo) override;
  TContagem240 ContagemTrailer240(const std::vector<std::string>& ARemessa) override;
  // Returns come under the correspondent's number, the beneficiary's document in the lot header.
  bool RetornoDoBanco240(std::string_view header) const override;
  void LerHeaderRetorno240(std::string_view header, std::string_view lote) override;
  void LerSegmentoT240(std::string_view linha, TTitulo& titulo) override;
  // Every segment after a T is read as its U.
  void LerOutroSegmento240(std::string_view linha, TTitulo& titulo) override;

  // The agreement in ten digits and the number as stored.
  std::string MontarNossoNumeroConvenio(const TTitulo& titulo) const;
};

}  // namespace qv::boleto
