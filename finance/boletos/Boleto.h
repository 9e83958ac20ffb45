#pragma once
// The program's own bank-slip records: the stored slip (TBoleto), a processed bank return file
// (TRetornoCobranca) and a return item that could not be applied (TRetornoConflito), with the two
// plain records the slip driver works with: a title read from a return file (TRetorno) and the
// payer data of a client (TTomador).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/ClasseBase.h"
#include "platform/data/Currency.h"
#include "platform/data/DateTime.h"

namespace qv::data {
class DataSet;
}
namespace qv::boleto {
class TTitulo;
enum class TTipoOcorrencia : std::uint16_t;
}  // namespace qv::boleto

namespace qv::finance::boletos {

// The stored slip classes in the class registry (lists of them are built by name).
void RegistraClassesBoletos();

// Every query keeps to the session's company. The IN-list texts are the shape TFiltro::GeraArrayFiltro
// writes ("( 1 , 2 )", "( 'A' , 'P' )"); any other text is refused before a statement is composed.
class TBoleto : public qv::core::TClasseBase {
 public:
  TBoleto();

  // The sub-select of the titles among pFiltroCodTitulos (all the company's when empty) that already
  // have a slip the bank did not refuse, not run: callers embed it.
  static std::string GetSqlFiltroCodTituloComBoleto(std::string_view pFiltroCodTitulos);
  // The highest of the account's slips; empty when it has none.
  std::string GetMaxNossoNumero(std::string_view pCompensacao, std::string_view pAgencia,
                                std::string_view pDigitoAgencia, std::string_view pConta,
                                std::string_view pDigitoconta);
  // The highest remittance number carried by the account's slips, compared as numbers (10 beats 9).
  std::string GetMaxNumeroRemessa(std::string_view pCompensacao, std::string_view pAgencia,
                                  std::string_view pDigitoAgencia, std::string_view pConta,
                                  std::string_view pDigitoconta);
  // A blank pInclusoRemessa or pStatusBoleto leaves that condition out.
  static std::int64_t GetNumBoletoPorTituloInStatus(std::string_view pSeuNumero, std::string_view pInclusoRemessa,
                                                    std::string_view pStatusBoleto);
  // Empty when no slip answers; otherwise the refusal's heading and one line per slip.
  static std::string GetTitulosVinculadosBoletoPorTituloInStatus(std::string_view pSeuNumero,
                                                                 std::string_view pInclusoRemessa,
                                                                 std::string_view pStatusBoleto);
  // One more printing of the slip, counted on the server at once (outside any batch).
  static void SomaImpressao(std::int64_t pCodigo);
};

// The open or confirmed slips of the clients that are past their due date (due today is not).
struct TVerificaClientesEmAtraso {
  static qv::core::TListaObjetos Buscar(const std::vector<std::int64_t>& pCodigoClientes);
};

// Searches and inserts are the session's company's only, whatever the caller filtered.
class TRetornoCobranca : public qv::core::TClasseBase {
 public:
  TRetornoCobranca();
  void AntesDeInserir() override;
  void AntesDePesquisar() override;
};

class TRetornoConflito : public qv::core::TClasseBase {
 public:
  TRetornoConflito();
};

// The slip status letter a return occurrence gives: B written off, X refused, R settled, P any other.
char SituacaoRetornoDe(qv::boleto::TTipoOcorrencia tipo);
// A return text made fit for a record: quotes and line breaks removed (lines join without a
// separator), special characters replaced, blanks collapsed.
std::string LimpaTextoRetorno(std::string_view texto);
// The lines of an engine text list as one text.
std::string JuntaLinhas(const std::vector<std::string>& linhas);

struct TRetorno {
  TRetorno() = default;
  explicit TRetorno(const qv::boleto::TTitulo& pTituloBoleto);

  std::string NumeroDocumento;
  qv::data::Date Vencimento;
  qv::data::Date Pagamento;
  char SituacaoRetorno = 0;
  std::string NossoNumero;
  std::string SeuNumero;
  qv::data::Currency ValorDocumento;
  // What the payer paid, which the title settles for; and what the bank credits the account, its tariff taken
  // (the same where the bank's layout gives one amount).
  qv::data::Currency ValorRecebido;
  qv::data::Currency ValorCreditado;
  qv::data::Currency ValorAcrescimo;
  qv::data::Currency ValorDesconto;
  std::string SituacaoRetornoDescricao;
  std::string MotivoRejeicaoComando;
  std::string DescricaoMotivoRejeicaoComando;
  std::string SACADOCNPJCPF;
  qv::data::Currency VALORTITULO;
};

struct TTomador {
  TTomador() = default;
  // From the current row of the dataset ConsultaTomador fills; a missing field raises.
  explicit TTomador(qv::data::DataSet& pCds);

  // The payers of the listed persons in one query, into a dataset of the fixed columns.
  static void ConsultaTomador(qv::data::DataSet& pCds, std::vector<std::int64_t> pLista);

  std::int64_t FCodigo = 0;
  std::string FRazaoSocial;
  std::string FCpfCnpj;
  std::string FInscricaoEstadual;
  std::string FInscricaoMunicipal;
  std::string FEnderecoEndereco;
  std::string FEnderecoNumero;
  std::string FEnderecoComplemento;
  std::string FEnderecoBairro;
  std::string FEnderecoMunicipio;
  std::string FEnderecoUF;
  std::string FEnderecoCEP;
  std::string FTomador;  // the postal code
  std::string FEnderecoPais;
  std::string FEnderecoCodigoPais;
  std::string FContatoTelefone;
  std::string FContatoEmail;
};

}  // namespace qv::finance::boletos
