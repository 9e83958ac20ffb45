#pragma once
// Banrisul (041): the ASBACE key as free field and printed nosso número, its CNAB 400 records with one running
// total, its CNAB 240 P, Q and R segments numbered when the batch closes, both return readers and its code
// tables. Layout versions above 102 switch the bank's newer record variants on.

#include <cstdint>

#include "bankslips/BancoClass.h"
#include "platform/data/Currency.h"

namespace qv::boleto {

class TBanrisul : public TBancoClass {
 public:
  explicit TBanrisul(TBancoBoleto& owner);

  // The two digits of the key; see CalculaDigitosChaveASBACE in ASBACE.h.
  static std::string CalculaDigitosChaveASBACE(std::string_view ChaveASBACESemDigito);

  void EhObrigatorioAgenciaDV() const override;
  // The 25-character ASBACE key: product, agency, beneficiary code, nosso número, "40" and its two digits.
  std::string DefineCampoLivreCodigoBarras(const TTitulo& titulo) override;
  std::string TipoOcorrenciaToDescricao(TTipoOcorrencia tipo) const override;
  TTipoOcorrencia CodOcorrenciaToTipo(int codigo) const override;
  std::string TipoOcorrenciaToCod(TTipoOcorrencia tipo) const override;
  using TBancoClass::CodMotivoRejeicaoToDescricao;
  std::string CodMotivoRejeicaoToDescricao(TTipoOcorrencia tipo, std::string_view codigo) const override;
  TTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) const override;
  // "00000042.77": eight digits, a point and the ASBACE digits of the eight.
  std::string MontarCampoNossoNumero(const TTitulo& titulo) override;
  std::string MontarCampoCodigoCedente(const TTitulo& titulo) override;

  void GerarRegistroHeader400(int NumeroRemessa, std::vector<std::string>& ARemessa) override;
  // Sets the title's mora code and instructions 1 and 2 as the bank reads them.
  void PreparaDetalhe400(TTitulo& titulo) override;
  std::string CampoDetalhe400(int campo, const TTitulo& titulo) override;
  void RegistrosAposDetalhe400(TTitulo& titulo, std::size_t anteriores,
                               std::vector<std::string>& registros) override;
  void GerarRegistroTrailler400(std::vector<std::string>& ARemessa) override;
  // The lot header is the new layout's (above 102) or the old one's.
  void IniciaRemessa240(int NumeroRemessa) override;
  // The bank's name in capitals.
  std::string CampoHeader240(int campo) const override;
  // P and Q, and R when the title has a fine; their numbers in the batch are left for the trailer.
  std::string MovimentoSegmentos240(const TTitulo& titulo) const override;
  void PreparaSegmentos240(TTitulo& titulo) override;
  // The P segments' count and total.
  TContagem240 ContagemTrailer240(const std::vector<std::string>& ARemessa) override;
  // The beneficiary of a CNAB 400 return is its header's agency and code, which it takes.
  void LerHeaderRetorno400(std::string_view header, std::string_view primeiroDetalhe) override;
  // The payer's reasons of refused, protested and returned titles.
  void LerDetalheRetorno400(std::string_view header, std::string_view linha, TTitulo& titulo) override;
  // A beneficiary or a title that cannot be read stops the reading with one message, the file named.
  void LerHeaderRetorno240(std::string_view header, std::string_view lote) override;
  void LerSegmentoT240(std::string_view linha, TTitulo& titulo) override;


 private:
  bool LayoutNovo() const { return LayoutVersaoArquivo > 102; }
  // Columns 221-223 of segment P, raising for protest days that do not fit their two digits.
  std::string ProtestoBanrisul240(const TTitulo& titulo) const;
  // The fields of its CNAB 240 segments no column kind says.
  std::string CampoSegmento240(int campo, const TTitulo& titulo);
  std::string NomeMaiusculo() const;
  [[noreturn]] void FalhaLeitura240() const;
  [[noreturn]] void ArquivoDeOutroBanco() const override;
  // A payer's reason list of a return title: codes of two characters at `de`, five of them.
  void LeMotivos(std::string_view linha, int de, TTitulo& titulo) const;

  // The face values of the CNAB 400 remittance being written.
  qv::data::Currency fTotalRemessa400;
};

}  // namespace qv::boleto
