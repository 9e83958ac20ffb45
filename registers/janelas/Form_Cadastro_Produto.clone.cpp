// The product window's whole-product actions: "Ativar/Inativar" through the status use cases, and
// cloning a stored product into a new one with the child rows a clone keeps (FCP, composition,
// sectors, nutrition facts, complement groups with their complements, online-sale texts).
#include "registers/janelas/Form_Cadastro_Produto.h"

#include <QLineEdit>
#include <QTabWidget>

#include "core/base/Erros.h"
#include "core/data/RegistroClasses.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/Permissao.h"
#include "core/net/Sessao.h"
#include "platform/data/DateTime.h"
#include "registers/Produto.h"
#include "registers/ProdutoServico.h"
#include "registers/janelas/JanelasCadastro.h"
#include "registers/janelas/ProdutoStatusUseCase.h"

namespace qv::registers {

using qv::core::Variant;
using qv::data::DataSet;
namespace gui = qv::core::gui;

void TForm_Cadastro_Produto::AlteraStatusProduto(std::int64_t codigo) {
  struct Depois {
    TForm_Cadastro_Produto& j;
    std::int64_t codigo;
    // Whatever happened, the list is searched again and the product selected.
    ~Depois() {
      j.ValorCampoChaveMasterEmEdicao = codigo;
      try {
        if (j.Pesquisar()) j.PosicionaGrid(codigo);
      } catch (...) {
      }
      j.ValorCampoChaveMasterEmEdicao = 0;
    }
  } depois{*this, codigo};
  const auto status = TPesquisaStatusProdutoUseCase::Executa(codigo);
  if (!status) return;
  if (status->Status == "N") {
    TAtivaProdutoUseCase::Executa(codigo);
  } else if (status->Estoque == 0) {
    TInativaProdutoUseCase::Executa(codigo);
  } else {
    gui::API::Mensagem("Produto não possui quantidade zerada. Operação não permitida.", qv::core::TmAviso);
  }
}

void TForm_Cadastro_Produto::Clonar() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) return;
  const std::int64_t codigo = cdsPesquisa.FieldByName("CODIGO").AsInteger();
  if (codigo < 1) return;
  Novo();
  ClonaProduto(codigo);
}

void TForm_Cadastro_Produto::ClonaProduto(std::int64_t codigo) {
  if (codigo == 0) {
    gui::API::Mensagem("Nenhum produto encontrado!", qv::core::TmAdvertencia);
    return;
  }
  janelas::Espera espera("Clonando produto, aguarde...");
  if (!gui::VerificaPermissao(objectName().toStdString(), "Inserir", true)) return;
  TProduto origem;
  if (!origem.Read(std::to_string(codigo))) {
    gui::API::Mensagem("Nenhum produto encontrado!", qv::core::TmAdvertencia);
    return;
  }
  if (!janelas::EmEdicao(cdsDados)) cdsDados.Edit();
  for (int i = 0; i < cdsDados.FieldCount(); ++i) {
    auto& f = cdsDados.Fields(i);
    if (origem.CampoByName(f.FieldName())) f.SetValue(origem.GetCampo(f.FieldName()));
  }
  for (const char* c : {"CODIGOBARRAS", "REFERENCIA", "CODIGO", "CODIGOEXTERNO", "QUANTIDADEATUAL"})
    cdsDados.FieldByName(c).Clear();
  cdsDados.FieldByName("DATACADASTRO").SetValue(Variant(qv::data::DateTime::Agora()));
  cdsDados.FieldByName("ATIVO").SetAsString("S");
  if (janelas::EmEdicao(cdsEstoque)) cdsEstoque.Cancel();
  cdsEstoque.EmptyDataSet();
  // Variants are not carried: a clone starts without them.
  for (auto* ds : {&cdsProduto_Grade, &cdsProduto_GradeItem, &cdsProduto_GradeEstoque}) {
    if (janelas::EmEdicao(*ds)) ds->Cancel();
    ds->SetFiltered(false);
    ds->EmptyDataSet();
  }
  cdsDados.FieldByName("GRADE").SetAsString("N");

  // The sector of the logged company only: each company keeps its own.
  TListaObjetos setores;
  for (const auto& s : origem.ListaDadosProdutoSetor)
    if (s && s->GetCampo("CODEMPRESA").TryInt64().value_or(0) == qv::core::SessaoAtiva().IDEmpresa())
      setores.push_back(s);
  // The kept child rows, each without its key and product, so all are inserted with the new one.
  const std::pair<const TListaObjetos*, DataSet*> abas[] = {
      {&origem.ListaDadosFcp, &cdsDadosFcp},
      {&origem.ListaDadosProdutoTabelaNutricional, &cdsProdutoTabelaNutricional},
      {&origem.ListaDadosInsumos, &cdsInsumos},
      {&setores, &cdsProdutoSetor},
      {&origem.ListaDadosProdutoVendaOnline, &cdsVendaOnline}};
  for (const auto& [lista, ds] : abas) {
    qv::core::TClasseBase::ListToClientDataSet(*lista, *ds);
    for (ds->First(); !ds->Eof(); ds->Next()) {
      ds->Edit();
      ds->FieldByName("CODIGO").Clear();
      ds->FieldByName("CODPRODUTO").Clear();
      ds->Post();
    }
  }
  const std::pair<const char*, const TListaObjetos*> listas[] = {
      {"TGrupoComplemento", &origem.ListaDadosGrupoComplementos},
      {"TProdutoComplemento", &origem.ListaDadosComplementos}};
  filhasClone_.clear();
  for (const auto& [classe, lista] : listas) {
    auto ds = std::make_unique<DataSet>();
    qv::core::TRegistroClasses::CriaOuGenerica(classe)->CriaCamposCDS(*ds, true);
    if (!ds->Active()) ds->CreateDataSet();
    qv::core::TClasseBase::ListToClientDataSet(*lista, *ds);
    for (ds->First(); !ds->Eof(); ds->Next()) {
      ds->Edit();
      if (std::string_view(classe) != "TGrupoComplemento") ds->FieldByName("CODIGO").Clear();
      ds->FieldByName("CODPRODUTO").Clear();
      ds->Post();
    }
    filhasClone_.emplace_back(classe, std::move(ds));
  }
  // Complement groups take new keys now and their complements follow them.
  DataSet& grupos = *filhasClone_[0].second;
  DataSet& complementos = *filhasClone_[1].second;
  for (grupos.First(); !grupos.Eof(); grupos.Next()) {
    const Variant antigo = grupos.FieldByName("CODIGO").Value();
    const std::int64_t novo = TGrupoComplemento().RodaGenerator();
    for (complementos.First(); !complementos.Eof(); complementos.Next())
      if (complementos.FieldByName("CODGRUPOCOMPLEMENTO").Value() == antigo) {
        complementos.Edit();
        complementos.FieldByName("CODGRUPOCOMPLEMENTO").SetValue(Variant(novo));
        complementos.Post();
      }
    grupos.Edit();
    grupos.FieldByName("CODIGO").SetValue(Variant(novo));
    grupos.Post();
  }
  // The complements go to their tab, where they are edited and saved as the product's own.
  for (auto [de, para] : {std::pair{&grupos, &cdsGrupoComplemento}, std::pair{&complementos, &cdsComplementos}}) {
    if (janelas::EmEdicao(*para)) para->Cancel();
    para->EmptyDataSet();
    std::vector<std::vector<Variant>> linhas;
    for (de->First(); !de->Eof(); de->Next()) {
      std::vector<Variant> linha;
      for (int i = 0; i < para->FieldCount(); ++i) {
        const auto* f = de->FindField(para->Fields(i).FieldName());
        linha.push_back(f ? f->Value() : Variant());
      }
      linhas.push_back(std::move(linha));
    }
    para->AppendRecords(std::move(linhas));
  }
  filhasClone_.clear();
  // Pictures are not carried: a clone starts without them.
  if (janelas::EmEdicao(cdsproduto_imagem)) cdsproduto_imagem.Cancel();
  cdsproduto_imagem.EmptyDataSet();
  cxImageCollection.clear();
  MostraSetor();
  MostraVendaOnline();
  CarregaTokensTagsProduto();
  ExibeAbasVendaOnline();
  Incluindo = true;
  PageControl()->setCurrentWidget(AbaDados());
  pcDadosProduto->setCurrentWidget(tsGerais);
  AplicaVisibilidade();
  ExibeAbaGrade();
  if (auto* d = findChild<QLineEdit*>(QStringLiteral("edtDescricaoProduto"))) d->setFocus();
}

// The child rows of the tabs and of a clone join the product's save; a new product's key is taken
// first so they can refer to it.
void TForm_Cadastro_Produto::PreencheFilhas() {
  auto& produto = static_cast<TProduto&>(*ObjetoEdit);
  if (Incluindo && produto.GetCampo("CODIGO").TryInt64().value_or(0) == 0) {
    const auto chaves = produto.PegaFaixaGenerator(1);
    if (!chaves.empty()) produto.SetCampo("CODIGO", Variant(chaves.front()));
  }
  produto.preencheItens("TProdutoFCP", cdsDadosFcp);
  produto.preencheItens("TProdutoPrecoPromocional", cdsDadosPromocionais);
  produto.preencheItens("TProdutoPrecoItem", cdsProdutoPrecoItem);
  produto.preencheItens("TProdutoSetor", cdsProdutoSetor);
  produto.preencheItens("TProdutoTabelaNutricional", cdsProdutoTabelaNutricional);
  produto.preencheItens("TProdutoInsumo", cdsInsumos);
  produto.preencheItens("TGrupoComplemento", cdsGrupoComplemento);
  produto.preencheItens("TProdutoComplemento", cdsComplementos);
  // Online-sale texts and pictures go with a product sold online; otherwise they stay as stored.
  if (cdsDados.FieldByName("VENDAONLINE").AsString() == "S") {
    produto.preencheItens("TProdutoVendaOnline", cdsVendaOnline);
    produto.preencheItens("TProdutoImagem", cdsproduto_imagem);
  }
  produto.preencheItensGrade("TProdutoGrade", cdsProduto_Grade, {ListaGradeItem(), ListaEstoqueGrade()});
  for (auto& [classe, ds] : filhasClone_) produto.preencheItens(classe, *ds);
}

}  // namespace qv::registers
