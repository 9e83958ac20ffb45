#include "registers/Pessoa.h"

#include "core/base/Erros.h"
#include "core/data/GatewaySQL.h"
#include "core/data/RegistroClasses.h"
#include "core/net/Sessao.h"
#include "platform/data/DataSet.h"
#include "platform/text/PasswordHash.h"

namespace qv::registers {

using qv::core::Variant;

namespace pessoa_detail {

bool SemChave(const Variant& v) { return v.IsEmptyOrNull() || v.AsString().empty() || v.AsString() == "0"; }

bool ChavePositiva(const Variant& v) { return !SemChave(v) && v.TryInt64().value_or(0) > 0; }

constexpr std::string_view kPrefixoHash = "pbkdf2-sha256$";

}  // namespace pessoa_detail

using namespace pessoa_detail;

TListaObjetos ObjetosDasLinhas(std::string_view classe, qv::data::DataSet& cds, bool comOld) {
  TListaObjetos r;
  if (!cds.Active() || cds.IsEmpty()) return r;
  const int posicao = cds.RecNo();
  cds.First();
  while (!cds.Eof()) {
    std::shared_ptr<TClasseBase> obj = qv::core::TRegistroClasses::CriaOuGenerica(classe);
    obj->ClientDatasetToObjeto(cds, comOld);
    if (comOld) obj->SetCamposCarregados(true);
    r.push_back(std::move(obj));
    cds.Next();
  }
  if (posicao > 0) cds.SetRecNo(posicao);
  return r;
}

// ---------------------------------------------------------------- TPessoa

TPessoa::TPessoa() : TClasseBase("TPessoa") {}

void TPessoa::AntesDePesquisar() {
  TClasseBase::AntesDePesquisar();
  if (FiltroAtivo) SetFiltro("ATIVA", qv::core::tcIgual, "S");
}

void TPessoa::preencheItens(std::string_view objetoitem, qv::data::DataSet& cds) {
  for (auto& item : ObjetosDasLinhas(objetoitem, cds)) {
    if (ChavePositiva(GetCampo("CODIGO"))) item->SetCampo("CODPESSOA", GetCampo("CODIGO"));
    AddItem(std::move(item));
  }
}

void TPessoa::preencheItensCliente(std::string_view objetoitem, qv::data::DataSet& cds,
                                   const std::vector<TListaObjetos>& prazos) {
  for (const auto& old : ItensOldCliente)
    if (old && old->NomeClasse() == objetoitem) AddItemOld(old);
  static const TListaObjetos semPrazos;
  for (auto& item : ObjetosDasLinhas(objetoitem, cds)) {
    if (ChavePositiva(GetCampo("CODIGO"))) item->SetCampo("CODPESSOA", GetCampo("CODIGO"));
    item->SetpCampoLigacaoMaster("CODIGO");
    item->SetpCampoLigacaoItens("CODPESSOA");
    if (auto* cliente = dynamic_cast<TCliente*>(item.get()))
      cliente->preencheItens("TClientePrazo", *cliente, ItensOldCliente, prazos.empty() ? semPrazos : prazos.front());
    AddItem(std::move(item));
  }
}

void TPessoa::preencheItensOld(std::string_view objetoitem, qv::data::DataSet& cds) {
  for (auto& item : ObjetosDasLinhas(objetoitem, cds, true)) AddItemOld(std::move(item));
}

void TPessoa::preencheItensOldCliente(qv::data::DataSet& cds, const std::vector<TListaObjetos>& prazos) {
  for (auto& cliente : ObjetosDasLinhas("TCliente", cds, true)) {
    for (const auto& lista : prazos)
      for (const auto& prazo : lista)
        if (prazo && prazo->NomeClasse() == "TClientePrazo") cliente->AddItemOld(prazo);
    ItensOldCliente.push_back(std::move(cliente));
  }
}

// ---------------------------------------------------------------- TCliente

TCliente::TCliente() : TClasseBase("TCliente") {}

void TCliente::preencheItens(std::string_view objetoitem, TClasseBase& objetopai, const TListaObjetos& clientesOld,
                             const TListaObjetos& prazos) {
  for (const auto& old : clientesOld)
    if (old)
      for (const auto& prazo : old->ItensOld())
        if (prazo && prazo->NomeClasse() == objetoitem) objetopai.AddItemOld(prazo);
  for (const auto& prazo : prazos) {
    if (!prazo) continue;
    if (SemChave(objetopai.GetCampo("CODIGO")) && !objetopai.NomeGenerator().empty())
      objetopai.SetCampo("CODIGO", objetopai.ChaveNova());
    if (SemChave(prazo->GetCampo("CODCLIENTE"))) prazo->SetCampo("CODCLIENTE", objetopai.GetCampo("CODIGO"));
    objetopai.AddItem(prazo);
  }
}

// ---------------------------------------------------------------- TPessoaEndereco

TPessoaEndereco::TPessoaEndereco() : TClasseBase("TPessoaEndereco") {}

std::string TPessoaEndereco::EnderecoFormatado() const {
  std::string r;
  for (const char* p : {"LOGRADOURO", "MUNICIPIO", "NUMERO", "BAIRRO", "CEP", "COMPLEMENTOENDERECO"}) {
    if (!r.empty()) r += ',';
    r += GetCampo(p).AsString();
  }
  return r;
}

// ---------------------------------------------------------------- TFuncionario

TFuncionario::TFuncionario() : TClasseBase("TFuncionario") {}

void TFuncionario::DepoisDoRead() {
  TClasseBase::DepoisDoRead();
  if (auto* senha = CampoByName("SENHA")) {
    senha->SetValor(Variant::Null());
    senha->SetValorOld(Variant::Null());
  }
}

void TFuncionario::CifraSenha() {
  qv::core::TCampos* senha = CampoByName("SENHA");
  if (!senha || senha->Valor().IsEmptyOrNull()) return;
  const std::string texto = senha->Valor().AsString();
  if (texto.empty() || texto.starts_with(kPrefixoHash)) return;
  senha->SetValor(Variant(qv::text::hashPassword(texto)));
}

void TFuncionario::AntesDeInserir() {
  TClasseBase::AntesDeInserir();
  CifraSenha();
}

void TFuncionario::AntesDeAtualizar() {
  TClasseBase::AntesDeAtualizar();
  CifraSenha();
}

// ---------------------------------------------------------------- TTags

void TClasseDaRede::AntesDeInserir() {
  TClasseBase::AntesDeInserir();
  if (const auto* s = qv::core::Sessao(); s && s->IDEmpresa() > 0) SetCampo("CODREDE", Variant(s->IDRede()));
}

void TClasseDaRede::AntesDePesquisar() {
  TClasseBase::AntesDePesquisar();
  if (const auto* s = qv::core::Sessao(); s && s->IDEmpresa() > 0)
    SetFiltro("CODREDE", qv::core::tcIgual, Variant(s->IDRede()));
}

TTags::TTags() : TClasseDaRede("TTags") {}

}  // namespace qv::registers
