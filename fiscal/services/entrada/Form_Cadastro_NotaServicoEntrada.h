#pragma once
// TForm_Cadastro_NotaServicoEntrada: "Entrada de Notas de Serviço". The register window of the
// service documents received from suppliers: the search by number, supplier and issue or entry
// dates; the note's header with its model, supplier and totals; its lines with their taxes worked
// out as they are typed; its payable titles, split into instalments by calendar month; the save
// checks; and the delete, which writes the note's open titles off.

#include <functional>
#include <memory>
#include <string>

#include "core/forms/Form_heranca_cadastro_Ribbon.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QTableView;
class QToolButton;
class QWidget;

namespace qv::core::gui {
class DataSetTableModel;
}

namespace qv::servicos {

struct LinhaNFSEntrada;

class TForm_Cadastro_NotaServicoEntrada : public qv::core::forms::TForm_heranca_cadastro_Ribbon {
  Q_OBJECT

 public:
  explicit TForm_Cadastro_NotaServicoEntrada(QWidget* parent = nullptr);
  ~TForm_Cadastro_NotaServicoEntrada() override;

  // The note's payable titles while it is edited.
  qv::data::DataSet cdsContasPagar;
  qv::data::DataSet cdsModelos;
  // The entry CFOPs of the company's register, for the header and for the lines.
  qv::data::DataSet cdsCfop;
  qv::data::DataSet cdsCfopItens;
  qv::data::DataSet cdsCstOrigem;
  qv::data::DataSet cdsCst;
  qv::data::DataSet cdsCstPis;
  qv::data::DataSet cdsCstCofins;
  // The natures a line may take: by the company's regime, switched by the model.
  qv::data::DataSet cdsNatureza;
  // The company's active cost centres.
  qv::data::DataSet cdsCentroCusto;

  bool Pesquisar() override;
  void LimpaFiltroTela() override;

  // The line editor: "Adicionar", "Alterar", "Excluir", "Gravar", "Cancelar".
  void AdicionaLinha();
  void AlteraLinha();
  void ExcluiLinha();
  bool GravaLinha();
  void CancelaLinha();
  // Recomputes the open line's total and taxes.
  void CalculaLinha();
  // The title editor: "I&ncluir", "A&lterar", "E&xcluir", "Sal&var", "Ca&ncelar", "Capturar Dados".
  void IncluiTitulo();
  // The title's plan from the payables' chart search; none chosen empties it.
  void EscolhePlanoTitulo();
  void AlteraTitulo();
  void ExcluiTitulo();
  bool SalvaTitulo();
  void CancelaTitulo();
  void CapturaDados();
  // The supplier by its external code (Enter on the code); not found, or `pesquisa`, the look-up window.
  void BuscaFornecedor(bool pesquisa = false);
  // A model-0 line's service by its list number (Enter on the code).
  void BuscaServico();
  // The service list's look-up: a model-0 line takes the service (`tudo`), the others its description.
  void PesquisaServico(bool tudo);
  // The note's accounting plan by its dotted code (Enter on the code); not found, or `pesquisa`,
  // the look-up window over the company's chart.
  void BuscaPlanoContas(bool pesquisa = false);
  // The transport's start (`fim` false) or end municipality by its code; not found, or `pesquisa`,
  // the look-up window over the municipality list.
  void BuscaMunicipio(bool fim, bool pesquisa = false);
  // The names shown beside the start and end municipality codes.
  QString NomeMunicipio(bool fim) const;

  // "Importar XML Mod. 57 e 67": a new note filled from a carrier's CT-e or CT-e OS file, the
  // carrier registered as a supplier when the people register lacks it.
  void IncluirViaXML();
  void ImportarXml(const std::string& caminho);
  // Replaces the file dialog (tests): the chosen path, empty when cancelled.
  std::function<QString()> EscolheArquivoXml;

 protected:
  void Inserindo() override;
  bool DepoisDeDeEditar() override;
  bool AntesDePesquisar() override;
  void AposPesquisar() override;
  void InsereItem() override;
  void AlteraItem() override;
  void Incluir() override;
  void Gravar() override;

 private:
  void MontaFiltros();
  void CarregaListas();
  // Shows the natures of the Simples Nacional (true) or of the other regimes.
  void FiltraNaturezas(bool simples);
  void PoeServico(const qv::core::TClasseBase& servico, bool tudo);
  // The names of the note's municipalities, from their codes.
  void MostraMunicipios();
  void MontaDados();
  void MontaLinhas();
  void MontaTitulos();
  void ModeloMudou();
  void CfopMudou();
  void SomaTotais();
  // The checks before the save; false after telling the user what fails.
  bool ConfereGravacao();
  LinhaNFSEntrada LeLinha() const;
  void EscreveLinha(const LinhaNFSEntrada& l);
  void MostraEditorLinha(bool aberto);
  void MostraEditorTitulo(bool aberto);
  int Modelo() const;

  bool tituloNovo_ = false;
  QCheckBox* chkNumero_ = nullptr;
  QCheckBox* chkFornecedor_ = nullptr;
  QCheckBox* chkEmissao_ = nullptr;
  QCheckBox* chkEntrada_ = nullptr;
  QLineEdit* edtNumero_ = nullptr;
  QLineEdit* edtFornecedor_ = nullptr;
  QDateEdit* dtInicio_ = nullptr;
  QDateEdit* dtFim_ = nullptr;
  QWidget* modelo_ = nullptr;
  QWidget* municipios_ = nullptr;
  QLineEdit* nomeMunicipio_[2] = {nullptr, nullptr};
  QWidget* editorLinha_ = nullptr;
  QWidget* botoesLinha_ = nullptr;
  QTableView* gradeLinhas_ = nullptr;
  QWidget* editorTitulo_ = nullptr;
  QWidget* botoesTitulo_ = nullptr;
  QTableView* gradeTitulos_ = nullptr;
  std::unique_ptr<qv::core::gui::DataSetTableModel> modeloLinhas_;
  std::unique_ptr<qv::core::gui::DataSetTableModel> modeloTitulos_;
};

void RegistraJanelasEntrada();

}  // namespace qv::servicos
