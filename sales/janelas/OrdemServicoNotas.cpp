// The fiscal documents a billed service order is turned into: its products into a new NF-e on the
// NF-e window (built by sales/nfe/NFeOrdemServico.cpp), its services into a new NFS-e on the NFS-e window. Neither is saved here: the user
// checks and saves the document in its window, and that save links it to the order.
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Erros.h"
#include "core/gui/APIJanelas.h"
#include "core/data/ClasseBase.h"
#include "fiscal/nfe/calc/TributacaoVenda.h"
#include "fiscal/nfe/janelas/MontagemNaJanela.h"
#include "fiscal/nfe/modelo/DadosNFe.h"
#include "fiscal/services/nfse/NFSeEmMontagem.h"
#include "finance/receber/CobrancaTitulos.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"
#include "sales/CalculoOrdemServico.h"
#include "sales/OrdemServico.h"
#include "sales/janelas/Form_Cadastro_OrdemServico.h"
#include "sales/janelas/PedidoNFe.h"
#include "sales/nfe/NFeOrdemServico.h"

namespace qv::vendas {

namespace {

using qv::core::AppError;
using qv::core::TListaObjetos;
using qv::data::Currency;
using qv::data::Variant;

Currency Moeda(const qv::core::TClasseBase& c, const char* campo) {
  const auto& v = c.GetCampo(campo);
  return v.IsEmptyOrNull() ? Currency() : v.AsCurrency();
}
std::int64_t Inteiro(const qv::core::TClasseBase& c, const char* campo) {
  return c.GetCampo(campo).TryInt64().value_or(0);
}
std::string Texto(const qv::core::TClasseBase& c, const char* campo) { return c.GetCampo(campo).AsString(); }

// The lines' own discounts plus their shares of the order's, in cents adding up to their sum.
std::vector<Currency> Descontos(const TListaObjetos& linhas) {
  std::vector<Currency> d;
  for (const auto& l : linhas) d.push_back(Moeda(*l, "DESCONTO") + Moeda(*l, "DESCONTOOS"));
  return DescontosEmCentavos(d);
}

// The order as stored now, or the row's message when it is gone; `importacao`: header only.
std::unique_ptr<TOrdemServico> OrdemDaLinha(std::int64_t codigo, bool importacao) {
  auto o = std::make_unique<TOrdemServico>();
  o->OSImportacao = importacao;
  if (codigo <= 0 || !o->Read(std::to_string(codigo)))
    throw AppError("Atenção", "Informe ordem serviço para continuar!");
  return o;
}

}  // namespace

std::string ProblemasServicosNFSe(const TOrdemServico& ordem) {
  TListaObjetos linhas = ordem.ListaServicosOS;
  PorOrdem(linhas);
  std::string blocos;
  for (const auto& l : linhas) {
    const auto s = qv::finance::cobranca::LeServicoNFSe(Inteiro(*l, "CODSERVICO"));
    if (!s) {
      blocos += Texto(*l, "DESCRICAOSERVICO") + "\r\n - Serviço não encontrado. \r\n\r\n";
      continue;
    }
    std::string problemas;
    if (s->cnaeTipo == 0) problemas += " - Cnae. \r\n";
    if (qv::text::Apara(s->codFederal).empty()) problemas += " - Item Lista Federal. \r\n";
    if (qv::text::Apara(s->codMunicipal).empty()) problemas += " - Item Lista Municipal. \r\n";
    if (Currency::Parse(s->aliquotaIss).value_or(Currency()) <= Currency()) problemas += " - Alíquota ISS. \r\n";
    if (!problemas.empty())
      blocos += std::to_string(s->codigoExterno) + " - " + s->descricao + "\r\n" + problemas + "\r\n";
  }
  return blocos.empty() ? std::string() : "Cadastro incompleto, favor corrigir para prosseguir:\r" + blocos;
}

bool ValidaServicosParaNFSe(const TOrdemServico& ordem) {
  const std::string aviso = ProblemasServicosNFSe(ordem);
  if (aviso.empty()) return true;
  qv::core::gui::API::Mensagem(aviso, qv::core::TmAviso);
  return false;
}

void TForm_Cadastro_OrdemServico::GerarNFeOrdemServico() {
  const auto codigo =
      cdsPesquisa.Active() && !cdsPesquisa.IsEmpty() ? cdsPesquisa.FieldByName("CODIGO").Value().TryInt64().value_or(0) : 0;
  // Built with no window; the NF-e window opens on the note once the wait screen is gone. This
  // window closes once the building starts (after the NF-e window opens), also after an error.
  auto nfe = std::make_unique<qv::nfe::TNFeEmMontagem>();
  std::unique_ptr<FechaAoConcluir> fecha;
  if (MontaNFeOrdemServico(codigo, *nfe, [this, &fecha] { fecha = std::make_unique<FechaAoConcluir>(this); }))
    qv::nfe::AbreNaJanelaNFe(std::move(nfe));
}

void TForm_Cadastro_OrdemServico::GerarNFSeOrdemServico() {
  const auto codigo =
      cdsPesquisa.Active() && !cdsPesquisa.IsEmpty() ? cdsPesquisa.FieldByName("CODIGO").Value().TryInt64().value_or(0) : 0;
  // Without an NFS-e window in this installation, or the right to insert one, nothing is built. Until the NFS-e
  // window holds the note (a refusal, a service not found, the first number given up) this window
  // stays; then it closes, and the NFS-e window opens it again.
  std::unique_ptr<qv::finance::cobranca::IJanelaNFSeTitulo> janela;
  qv::servicos::TNFSeEmMontagem nfse;
  const bool montada = MontaNFSeOrdemServico(codigo, nfse, [&janela] {
    janela = qv::finance::cobranca::CriaJanelaNFSe();
    janela->ConfereNovaNFSe();
  });
  if (!montada || !janela) return;
  janela->AbreNaMontagem(nfse);
  close();
  janela->Mostra();
}

bool MontaNFSeOrdemServico(std::int64_t codigo, qv::servicos::TNFSeEmMontagem& nfse,
                           const std::function<void()>& aoComecar) {
  auto o = OrdemDaLinha(codigo, false);
  if (qv::text::Maiusculas(Texto(*o, "STATUSFINANCEIRO")) != "R")
    throw AppError("Atenção", "Ordem de serviço não foi faturada.Não é possível gerar NFS-e.");
  if (Inteiro(*o, "CODNFSEGERADA") > 0) throw AppError("Atenção", "Ordem de serviço já possui NFS-e!");
  TListaObjetos linhas = o->ListaServicosOS;
  if (linhas.empty()) throw AppError("Atenção", "Ordem de serviço sem serviços para gerar NFS-e!");
  if (!ValidaServicosParaNFSe(*o)) return false;
  PorOrdem(linhas);
  if (aoComecar) aoComecar();
  qv::ui::EsperaAberta espera("Montando serviços da ordem de serviço na NFS-e, Aguarde...");
  nfse.ordemServico = codigo;
  nfse.Inicia(qv::servicos::LePadroesNovaNFSe(true, false), Inteiro(*o, "CODIGOEXTERNO"));
  const auto descontos = Descontos(linhas);
  std::map<std::int64_t, qv::finance::cobranca::ServicoNFSe> servicos;
  for (std::size_t n = 0; n < linhas.size(); ++n) {
    const auto& l = *linhas[n];
    const std::int64_t servico = Inteiro(l, "CODSERVICO");
    if (!servicos.contains(servico)) {
      auto s = qv::finance::cobranca::LeServicoNFSe(servico);
      if (!s) throw AppError("Atenção", "Serviço não encontrado");
      servicos[servico] = *s;
    }
    qv::finance::cobranca::LinhaNFSe linha;
    linha.controle = static_cast<int>(n + 1);
    linha.descricao = Texto(l, "DESCRICAOSERVICO");
    linha.quantidade = Moeda(l, "QUANTIDADE").ToString();
    linha.valorServico = Moeda(l, "VALORUNITARIO");
    linha.descontoIncondicionado = descontos[n];
    auto item = qv::finance::cobranca::ItemNFSe(servicos[servico], nfse.UF(), nfse.CodMunicipio(), linha);
    // Not withheld, whatever the service's register says: the user decides on the NFS-e.
    item.emplace_back("ISSRETIDO", "N");
    nfse.IncluiItem(item);
  }
  return true;
}

}  // namespace qv::vendas
