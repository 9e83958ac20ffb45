#pragma once
// Uniprime (099): Bradesco's arrangement under its own number. An 11-digit nosso número whose modulo-11 digit
// can be "P", the free field agency + wallet + nosso número + account + "0", CNAB 400 remittances with a
// message record, and CNAB 400 returns whose reasons are the shared CNAB 400 table.

#include <span>

#include "bankslips/BancoClass.h"
#include "bankslips/bancos/BancoBradesco.h"

namespace qv::boleto {

class TMotorBoleto;
struct TLinhaEspecie;
struct TLinhaMovimento;

// What the banks built like Uniprime share with it.
namespace uniprime {
// The return occurrences of the layout: Bradesco's, with Uniprime's own wording of one CNAB 240 row.
extern const TOcorrenciasRetorno kOcorrenciasRetorno;
// The remittance codes, a bank's own rows read before the shared ones: code 20 (the face value changed) reads back
// as a registration, and 22, 68 and 69, which are never written, read back as their kinds.
std::string CodigoRemessa(TTipoOcorrencia tipo, std::span<const TLinhaMovimento> proprios);
TTipoOcorrencia TipoRemessa(int codigo, std::span<const TLinhaMovimento> proprios);
// Detail columns 071-082: a bank-issued title not numbered yet goes as eleven zeros and "0"; an empty nosso
// número has digit "0".
TNossoNumeroRemessa NossoNumeroRemessa(TBancoClass& banco, TResponEmissao emissao, const TTitulo& titulo);

// The species codes of the CNAB 400 detail.
extern const std::span<const TLinhaEspecie> kEspecies;
// The detail columns of the CNAB 400 return the banks built like Uniprime read alike.
std::span<const TColunaRetorno400> ColunasRetorno400();
// Where a bank's CNAB 400 return header differs from Uniprime's.
struct TLeitura400 {
  int colunaAgencia;   // where the first detail's agency starts
  std::string empresa; // the company code the header must carry unless the beneficiary is read from the file
  bool assumeCodigo;   // whether the beneficiary then takes the header's company code
};
// The beneficiary's data of a return's header and first detail: checked against the component's, or taken from
// them when the component reads its beneficiary from the file.
void LerHeaderRetorno400(TBancoClass& banco, TMotorBoleto& b, std::string_view header,
                         std::string_view primeiroDetalhe, const TLeitura400& leitura);
// Raises, naming line `numeroLinha`, when a detail's occurrence or reasons are not numbers.
void ConfereDetalheRetorno400(std::string_view linha, std::size_t numeroLinha);
}  // namespace uniprime

class TUniprime : public TBancoRegraBradesco {
 public:
  explicit TUniprime(TBancoBoleto& owner);

  std::string DefineCampoLivreCodigoBarras(const TTitulo& titulo) override;
  // An unnumbered title the bank numbers goes as eleven zeros and "0"; an empty nosso número has digit "0".
  TNossoNumeroRemessa DefineNossoNumeroRemessa(const TTitulo& titulo) override;
  std::string MontaInstrucoesCNAB400(const TTitulo& titulo, int nrRegistro) override;
  std::string CampoDetalhe400(int campo, const TTitulo& titulo) override;
  TTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) const override;
  std::string TipoOcorrenciaToCodRemessa(TTipoOcorrencia tipo) const override;
  void LerHeaderRetorno400(std::string_view header, std::string_view primeiroDetalhe) override;
  void ConfereDetalheRetorno400(std::string_view linha, std::size_t numeroLinha) const override;
  void LerDetalheRetorno400(std::string_view header, std::string_view linha, TTitulo& titulo) override;
  // FEBRABAN's segments T and U; the beneficiary of the header, the nosso número at 38-48 and the reasons.
  void LerHeaderRetorno240(std::string_view header, std::string_view lote) override;
  void LerSegmentoT240(std::string_view linha, TTitulo& titulo) override;
};

}  // namespace qv::boleto
