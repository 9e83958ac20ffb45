// TClasseBase: reads and the conversions between objects and datasets.

#include "core/data/ClasseBase.h"

#include "core/base/Erros.h"
#include "core/base/Log.h"
#include "core/data/GatewaySQL.h"
#include "core/data/PaginaPesquisa.h"
#include "core/data/RegistroClasses.h"
#include "core/net/Notificador.h"
#include "platform/data/DataSet.h"
#include "platform/text/Documentos.h"

namespace qv::core {

namespace leitura_detail {

// The rows of a select, one object of the actual class each, marked as read.
class DestinoLista : public IDestinoSQL {
 public:
  DestinoLista(TListaObjetos& lista, std::string nomeClasse) : lista_(lista), nomeClasse_(std::move(nomeClasse)) {}
  void InicioResposta(const std::vector<ColunaSQL>&) override {}
  void Linha(const std::vector<Variant>& valores) override {
    auto obj = TRegistroClasses::CriaOuGenerica(nomeClasse_);
    obj->CarregaLinha(valores, true);
    obj->SetCamposCarregados(true);
    lista_.push_back(std::shared_ptr<TClasseBase>(std::move(obj)));
  }

 private:
  TListaObjetos& lista_;
  std::string nomeClasse_;
};

std::string_view Mascara(TTipoEspecial t) {
  switch (t) {
    case teCPF: return "999\\.999\\.999\\-99;1";
    case teCNPJ: return qv::text::kMascaraEdicaoCNPJ;
    case teCEP: return "99999\\-999;1";
    case teTelefone: return "\\(99\\)9999-9999;1";
    case teCelular: return "\\(99\\)99999-9999;1";
    case tePlaca: return "LLL-9999;1";
    default: return {};
  }
}

std::string_view Formato(TTipoEspecial t) {
  switch (t) {
    case tefloat02: return "###,###,##0.00";
    case teFloat03: return "###,###,##0.000";
    case teFloat04: return "###,###,##0.0000";
    case teFloat06: return "###,###,##0.000000";
    case TePercentual: return "#0'%'";
    default: return {};
  }
}

void ValorNoCampo(qv::data::Field& f, const Variant& v) {
  f.SetValue(v.IsEmpty() ? Variant::Null() : v);
}

}  // namespace leitura_detail

using namespace leitura_detail;

bool TClasseBase::PreparaLeitura(std::string_view v1, std::string_view v2, std::string_view v3) {
  LimpaCampos();
  if (v1.empty()) return false;
  // Read by key: the given values filter the key fields in order.
  LimpaFiltro();
  auto chaves = CamposChave();
  const std::string_view valores[3] = {v1, v2, v3};
  for (std::size_t i = 0; i < 3 && i < chaves.size(); ++i)
    if (!valores[i].empty()) SetFiltro(chaves[i]->NomeCampo(), tcIgual, Variant(valores[i]));
  return true;
}

bool TClasseBase::Read(std::string_view v1, std::string_view v2, std::string_view v3) {
  const bool porChave = PreparaLeitura(v1, v2, v3);
  AntesDePesquisar();
  linhasRecebidas_ = 0;
  IGatewaySQL& gw = GatewaySQL();
  const bool enfileirada = gw.EmTransacaoConsulta();
  gw.Consulta(MontaSelect(), DestinoSQL(static_cast<IDestinoSQL&>(*this)), nomeClasse_);
  DepoisDePesquisar();
  camposCarregados_ = true;
  if (enfileirada) return true;  // filled when the read batch is committed
  if (linhasRecebidas_ > 1) {
    if (porChave) {
      LimpaCampos();
      throw AppError("Leitura de Registro retornou mais de um registro chave!", "Linha multiplas!");
    }
    Log::Escreve(Log::Prefixo(TGeral), "Leitura de " + nomeClasse_ + " por filtro retornou " +
                                           std::to_string(linhasRecebidas_) + " registros; usado o primeiro");
  }
  if (linhasRecebidas_ == 0) return false;
  try {
    DepoisDoRead();
  } catch (const std::exception& e) {
    Log::Escreve(Log::Prefixo(TGeral), "DepoisDoRead de " + nomeClasse_ + ": " + e.what());
  }
  return true;
}

bool TClasseBase::Read(qv::data::DataSet& cds, std::string_view v1, std::string_view v2, std::string_view v3) {
  PreparaLeitura(v1, v2, v3);
  if (!cds.HasFields()) CriaCamposCDS(cds, true);
  if (!cds.Active()) cds.CreateDataSet();
  cds.EmptyDataSet();
  AntesDePesquisar();
  GatewaySQL().Consulta(MontaSelect(&cds), DestinoSQL(cds), nomeClasse_);
  DepoisDePesquisar();
  if (cds.RecordCount() > 1)
    throw AppError("Leitura de Registro retornou mais de um registro chave!", "Linha multiplas!");
  camposCarregados_ = true;
  if (cds.RecordCount() == 0) return false;
  cds.First();
  ClientDatasetToObjeto(cds, true);
  return true;
}

bool TClasseBase::BDToClientDataset(qv::data::DataSet& cds, bool pHabilitaControls) {
  AntesDePesquisar();
  PreparaPesquisa(*this, cds);
  GatewaySQL().Consulta(MontaSelect(&cds), DestinoSQL(cds), nomeClasse_);
  if (pHabilitaControls) {
    cds.First();
    while (cds.ControlsDisabled()) cds.EnableControls();
  }
  camposCarregados_ = false;
  DepoisDePesquisar();
  return true;
}

void TClasseBase::BDToList(TListaObjetos& lista) {
  AntesDePesquisar();
  IGatewaySQL& gw = GatewaySQL();
  auto destino = std::make_unique<DestinoLista>(lista, nomeClasse_);
  gw.Consulta(MontaSelect(), DestinoSQL(static_cast<IDestinoSQL&>(*destino)), nomeClasse_);
  if (gw.EmTransacaoConsulta()) destinosPendentes_.push_back(std::move(destino));
  // The company filter comes back with the next search's AntesDePesquisar.
  LimpaFiltro();
  DepoisDePesquisar();
}

TListaObjetos TClasseBase::BDToList() {
  if (GatewaySQL().EmTransacaoConsulta())
    throw AppError("Erro Classe", "BDToList sem lista não pode entrar num lote de consultas");
  TListaObjetos lista;
  BDToList(lista);
  return lista;
}

bool TClasseBase::BDToList(qv::data::DataSet& cds) {
  if (!cds.HasFields()) CriaCamposCDS(cds, true);
  return BDToClientDataset(cds, false);
}

bool TClasseBase::ClientDatasetToObjeto(const qv::data::DataSet& cds, bool pPreencheOld) {
  for (int i = 0; i < cds.FieldCount(); ++i) {
    const auto& f = cds.Fields(i);
    TCampos* c = CampoByName(f.FieldName());
    if (!c) continue;
    Variant v = f.Value();
    if (v.IsEmpty()) v = Variant::Null();
    if (IsTexto(c->TipoCampo()) && !v.IsNull() && !v.Get<std::string>()) v = Variant(v.AsString());
    if (pPreencheOld) c->SetValorOld(v);
    c->SetValor(std::move(v));
  }
  validada_ = false;
  return true;
}

void TClasseBase::ObjectToClientDataSet(qv::data::DataSet& cds) const {
  cds.EmptyDataSet();
  cds.Append();
  for (const auto& c : campos_)
    if (auto* f = cds.FindField(c.NomeCampo())) ValorNoCampo(*f, c.Valor());
  cds.Post();
}

void TClasseBase::ListToClientDataSet(const TListaObjetos& lista, qv::data::DataSet& cds) {
  cds.EmptyDataSet();
  std::vector<std::vector<Variant>> linhas;
  linhas.reserve(lista.size());
  for (const auto& obj : lista) {
    if (!obj) continue;
    std::vector<Variant> linha(static_cast<std::size_t>(cds.FieldCount()), Variant::Null());
    for (const auto& c : obj->Campos())
      if (const auto* f = cds.FindField(c.NomeCampo()); f && !c.Valor().IsEmpty())
        linha[static_cast<std::size_t>(f->Index())] = c.Valor();
    linhas.push_back(std::move(linha));
  }
  cds.AppendRecords(std::move(linhas));
}

TListaObjetos TClasseBase::ClientDataSetToList(std::unique_ptr<qv::data::DataSet> cds) const {
  TListaObjetos lista;
  if (!cds || !cds->Active()) return lista;
  for (cds->First(); !cds->Eof(); cds->Next()) {
    auto obj = std::make_shared<TClasseBase>(nomeClasse_);
    obj->ClientDatasetToObjeto(*cds, true);
    lista.push_back(std::move(obj));
  }
  return lista;
}

void TClasseBase::CriaCamposCDS(qv::data::DataSet& cds, bool Criatodos) {
  if (!cds.HasFields()) {
    const int limite = qtdeCamposPesquisa_ + 2;
    int n = 0;
    for (const auto& c : campos_) {
      if (!Criatodos && n >= limite) break;
      ++n;
      int size = c.Size();
      if (c.TipoCampo() == ftString && size <= 0) {
        Notifica(TmErro, c.NomeCampo() + " - " + nomeClasse_ + " defina o tamanho do field no mapeamento");
      } else if (qv::data::IsNumerico(c.TipoCampo()) && size > 0) {
        Notifica(TmErro, c.NomeCampo() + " - " + nomeClasse_ +
                             " campos numéricos não podem ter tamanho, corrija o mapeamento");
        size = 0;
      }
      if (!IsTexto(c.TipoCampo())) size = 0;
      if (cds.FindField(c.NomeCampo()) == nullptr) {
        bool repetido = false;
        for (const auto& d : cds.FieldDefs()) repetido = repetido || d.Name == c.NomeCampo();
        if (!repetido) cds.AddFieldDef(c.NomeCampo(), c.TipoCampo(), size, false);
      }
    }
    cds.CreateDataSet();
  }
  if (!cds.Active()) cds.CreateDataSet();
  AplicaApresentacao(cds);
  for (const auto& c : campos_)
    if (auto* f = cds.FindField(c.NomeCampo()); f && c.requerido()) f->Tag = 99;
  cds.EmptyDataSet();
}

void TClasseBase::AplicaApresentacao(qv::data::DataSet& cds) const {
  for (const auto& c : campos_) {
    auto* f = cds.FindField(c.NomeCampo());
    if (!f) continue;
    f->DisplayLabel = c.Descricao();
    if (auto m = Mascara(c.FormatacaoEspecial()); !m.empty()) f->EditMask = std::string(m);
    if (auto fm = Formato(c.FormatacaoEspecial()); !fm.empty()) f->DisplayFormat = std::string(fm);
    if (c.FormatacaoEspecial() == teDinheiro) f->Currency = true;
    if (c.FormatacaoEspecial() == teSimNao) f->SimNao = true;
  }
}

void TClasseBase::AddItem(std::shared_ptr<TClasseBase> item) { itens_.push_back(std::move(item)); }
void TClasseBase::AddItemOld(std::shared_ptr<TClasseBase> item) { itensOld_.push_back(std::move(item)); }

TClasseBase* TClasseBase::GetItens(int i) const {
  if (i < 0 || i >= GetItensCount()) return nullptr;
  return itens_[static_cast<std::size_t>(i)].get();
}

TClasseBase* TClasseBase::GetItensOld(int i) const {
  if (i < 0 || i >= GetItensOldCount()) return nullptr;
  return itensOld_[static_cast<std::size_t>(i)].get();
}

}  // namespace qv::core
