#pragma once
// TForm_Cadastro_Pessoa ("Cadastro de Pessoas"): the person register. The frame, the search and the
// life cycle are in Form_Cadastro_Pessoa.cpp, the checks before a save in
// Form_Cadastro_Pessoa.validacao.cpp, the data tabs in Form_Cadastro_Pessoa.abas.cpp, the bulk
// change of fee data in Form_Cadastro_Pessoa.alteracao.cpp, and the painting of editors all of them
// share in Form_Cadastro_Pessoa.editores.cpp.

#include <cstdint>
#include <string>

#include "core/data/PaginaPesquisa.h"
#include "core/forms/Form_heranca_cadastro_Ribbon.h"
#include "platform/data/DataSet.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QStackedWidget;
class QStringListModel;
class QTabWidget;
class QTableView;
class QWidget;

namespace qv::core::gui {
class DataSetTableModel;
}
namespace qv::core::forms {
class TBarraPagina;
}
namespace qv::reports {
class TConsulta;
}

namespace qv::registers {

class TForm_Cadastro_Pessoa : public qv::core::forms::TForm_heranca_cadastro_Ribbon {
  Q_OBJECT
 public:
  explicit TForm_Cadastro_Pessoa(QWidget* parent = nullptr);
  ~TForm_Cadastro_Pessoa() override;

  // ---- the base steps ----
  void Novo() override;
  void Inserindo() override;
  void Editar() override;
  void EditandoAposPesquisar(std::string_view chave) override;
  bool AntesDeEditar() override;
  bool DepoisDeDeEditar() override;
  void Editando() override;
  void InsereItem() override;
  void AlteraItem() override;
  bool Excluir() override;
  bool Pesquisar() override;
  // The next page of the search onto the list ("Mais pessoas", or the scroll bar at its end).
  void MaisPessoas();
  QString TextoPagina() const;
  bool VerificaPermissaoAlteracao() override;
  void DepoisDeComitar() override;

  // ---- checks before a save ----
  bool ValidaDatas(const std::string& tipoPessoa);
  bool ValidaDados();
  bool validaEnderecoPrincipal();
  // The message of a duplicate, empty when none (the field is emptied when one is found).
  std::string VerificaCPFDuplicado();
  std::string VerificaCNPJDuplicado();

  // ---- delivery addresses and client terms (lists edited in place) ----
  void IncluiEndereco();
  void AlteraEndereco();
  void SalvaEndereco();
  void CancelaEndereco();
  void ExcluiEndereco();
  // Opens the term list for editing: the company's terms not yet the client's are offered.
  void IncluiPrazoCliente();
  void AdicionaPrazoCliente();  // the chosen offered term joins the client's list
  void RetiraPrazoCliente();    // the chosen term of the working list goes back to the offer
  void SalvaPrazoCliente();
  void CancelaPrazoCliente();
  void ExcluiPrazoCliente();
  bool IncluindoPrazo = false;
  qv::data::DataSet cdsClientePrazoTemp;
  qv::data::DataSet cdsprazo;

  // ---- look-ups of the address editors (principal or delivery address) ----
  // Asks, then fills the address from the postal-code service when it finds a street.
  void PreencheEnderecoCEP(qv::data::DataSet& endereco);
  // The typed municipality (or country) code looked up; unknown or empty: the look-up window.
  void SelecionaMunicipio(qv::data::DataSet& endereco);
  void SelecionaPais(qv::data::DataSet& endereco);
  // The country of `codigo` put in the address with its name from the country register, as a fill
  // from an outside source (a postal code, a CNPJ enquiry) sets it.
  void PoePais(qv::data::DataSet& endereco, std::int64_t codigo);

  // ---- code look-ups of the role tabs: Enter with a code reads it, an unknown code (or the
  // button, `janela`) opens the look-up window; the pick fills the role's key, code and name ----
  void SelecionaTabelaPreco(bool janela);
  void SelecionaClienteCobranca(bool janela);
  void SelecionaVendedor(bool janela);
  void SelecionaFuncao(bool janela);
  void SelecionaComissao(bool janela);
  // The supplier's chart-of-accounts entry, picked among the outflow accounts in the chart window
  // (opened by name); the clear button empties it.
  void PesquisaPlanoConta();
  void LimpaPlanoConta();

  // ---- company data by CNPJ ----
  // Checks the CNPJ's length and, for a new person (or `pAtualiza`), offers to import the company's
  // data from the public sources in turn: web service, captcha enquiry, state taxpayer register.
  void ValidaCNPJ(bool pAtualiza);

  // ---- the bulk change of fee data ----
  void AlterarDadosMensalidadeAnuidade();
  // Applies the chosen operation to the marked rows (all rows when `linhas` is empty).
  void ConfirmaAlteracaoSelecionados();
  bool GravaAlteracaoMensalidadeAnuidade();
  void CancelaAlteracaoMensalidadeAnuidade();

  // ---- datasets ----
  qv::data::DataSet cdsPessoaJuridica;
  qv::data::DataSet cdsPessoaFisica;
  qv::data::DataSet cdsEnderecoPrincipal;
  qv::data::DataSet cdsEndereco;
  qv::data::DataSet cdsCliente;
  qv::data::DataSet cdsFornecedor;
  qv::data::DataSet cdsFuncionario;
  qv::data::DataSet cdsPessoaTransportadora;
  qv::data::DataSet cdsClientePrazo;
  qv::data::DataSet cdsAlteracaoMensalidadeAnuidade;
  qv::data::DataSet cdsAlteracaoMensalidadeAnuidadeOld;
  qv::data::DataSet cdsRota;
  // The company's payment terms, for the term a purchase order from the supplier starts with.
  qv::data::DataSet cdsPrazoFornecedor;
  // The payment forms by code, for the term grids' "Forma Pagamento".
  qv::data::DataSet cdsFormaPagamento;
  // The tag register (TTags of the logged company and network): its names are the tag editors' tokens.
  qv::data::DataSet cdsTags;
  qv::data::DataSet cdsSimNao;
  qv::data::DataSet cdsTipoPessoa;
  qv::data::DataSet cdsTipoContribuinte;
  qv::data::DataSet cdsComboSexo;
  qv::data::DataSet cdsComboEstCivil;
  qv::data::DataSet cdsTipoProprietario;
  qv::data::DataSet cdsMesesAno;

  // ---- widgets the tests drive ----
  QComboBox* cmbFiltroGeral = nullptr;
  QLineEdit* edtGeral = nullptr;
  QComboBox* cmbFiltroTipo = nullptr;
  QComboBox* cmbFiltroAtivoInativo = nullptr;
  QCheckBox* cbFiltroTags = nullptr;
  QLineEdit* tedtPesquisaTags = nullptr;
  // The tokens each tag editor offers: the person's always, the search's while "Filtrar Tags" is ticked.
  QStringListModel* tokensTagPessoa = nullptr;
  QStringListModel* tokensPesquisaTags = nullptr;
  QTabWidget* cxPageControl4 = nullptr;
  QLineEdit* edtSenha = nullptr;
  // The bulk change: kind (0 monthly fee, 1 annuity), operation, and its value.
  QComboBox* cmbTipoDados = nullptr;
  QComboBox* cmbFiltroMensalidade = nullptr;
  QComboBox* cmbFiltroAnuidade = nullptr;
  QLineEdit* edtValorAlteracao = nullptr;
  QTableView* grdAlteracao = nullptr;
  QWidget* tsAlteracaoDados = nullptr;

 private:
  void MontaPesquisa();
  void MontaAbas();
  void MontaAlteracao();
  void MontaListas(QWidget* entrega, QWidget* prazos);
  // The role tabs' code editors (price table, billing client, seller, function, commission) take a
  // code by Enter or Tab; made once every tab exists.
  void LigaCodigosDosPapeis();
  void MostraEdicaoEndereco(bool aberta);
  void MostraEdicaoPrazo(bool aberta);
  void CriaListasFixas();
  // The fields of `classe` for a detail dataset, leaving out `fora`.
  void CamposDe(qv::data::DataSet& cds, const char* classe, std::initializer_list<const char*> fora = {});
  void EsvaziaDetalhes();
  // An empty row in each detail dataset that has none, so its editors can write.
  void LinhaVazia(qv::data::DataSet& cds);
  void LeDetalhes(std::int64_t chave);
  // The person of `chave` opened for editing, whatever its activity.
  void EditaPessoa(const std::string& chave);
  void MostraAbasDosPapeis();
  void AtualizaTipoPessoa();
  // The detail records of the person as the window holds them.
  void MontaItens(bool insercao);
  void FiltraGeralMudou();
  bool EmEdicaoDados() const;
  // Paints an editor light red (a field to correct) or back to the window colour.
  void Marca(const char* editor, bool corrigir);
  // The tag editors write in dark grey, painted again on every focus change so
  // no style loses it.
  static void PintaTags(QLineEdit* editor);
  // The tag editor's colours for its state (see PintaTags).
  static void CoresTags(QLineEdit* editor);
  QStringList NomesTags();

  std::int64_t chaveSalva_ = 0;
  // The search being read a page at a time: its filters, where it stands and its count.
  std::unique_ptr<qv::reports::TConsulta> consultaPesquisa_;
  qv::core::PosicaoPagina posicaoPagina_;
  std::int64_t totalPesquisa_ = 0;
  bool totalParcial_ = false;  // counted only up to totalPesquisa_
  qv::core::forms::TBarraPagina* barraPagina_ = nullptr;
  std::string tipoPessoaAberto_;
  class Observador;
  std::unique_ptr<Observador> observador_;
  // The CEP boxes of both address lists: the CEP mask while the address is in Brazil, none abroad.
  std::vector<std::unique_ptr<qv::data::DataSetObserver>> mascarasCep_;
  QStackedWidget* paginasTipo_ = nullptr;
  std::unique_ptr<qv::core::gui::DataSetTableModel> modeloAlteracao_;
  QWidget* grupoEndereco_ = nullptr;
  QTableView* grdEndereco_ = nullptr;
  QWidget* grupoPrazo_ = nullptr;
  QTableView* grdClientePrazo_ = nullptr;
  QTableView* grdPrazoTemp_ = nullptr;
  QTableView* grdPrazoDisponivel_ = nullptr;
};

}  // namespace qv::registers
