// A bank return file settles the receivable titles it names. Everything the file brings reaches
// the server as integers or through the records' own fields, and one processing is one commit.
#include "finance/boletos/PlanoRetorno.h"

#include <QString>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "bankslips/Banco.h"
#include "bankslips/Cedente.h"
#include "bankslips/Enumeracoes.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Titulo.h"
#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/Filtro.h"
#include "core/data/GatewaySQL.h"
#include "core/data/Lote.h"
#include "core/net/Sessao.h"
#include "finance/boletos/BoletoUtil.h"
#include "finance/boletos/EstadoBoletoUtil.h"
#include "finance/Lancamento.h"
#include "platform/text/Arquivo.h"

namespace qv::finance::boletos {

using qv::core::API;
using qv::core::TClasseBase;
using qv::core::Variant;
using qv::data::Currency;

namespace {

TBoletoUtil::SeletoresRetorno& SeletoresInstalados() {
  static TBoletoUtil::SeletoresRetorno s;
  return s;
}

TBoletoUtil::ProcessaRetorno& ProcessaInstalado() {
  static TBoletoUtil::ProcessaRetorno f;
  return f;
}

// The return read whole, within the slip engine's bound of a return file.
std::string LeArquivo(const std::filesystem::path& caminho) {
  try {
    if (auto lido = qv::text::LeArquivo(caminho, qv::boleto::kRetornoMaximo, "um arquivo de retorno"))
      return std::move(*lido);
  } catch (const qv::text::ArquivoGrandeDemais& e) {
    throw qv::core::AppError(e.what());
  }
  throw qv::core::AppError("Não foi possível ler o arquivo " + caminho.string() + ".");
}

// One conflict per item: an item flagged twice keeps both motives, the later first.
struct Conflitos {
  std::vector<TRetorno>& lista;
  std::map<std::size_t, std::size_t> porItem;
  void Marca(std::size_t item, const TRetorno& origem, const std::function<std::string(std::string_view)>& motivo,
             Currency valorTitulo = {}) {
    const auto achado = porItem.find(item);
    TRetorno& c = achado == porItem.end() ? lista.emplace_back(origem) : lista[achado->second];
    if (achado == porItem.end()) porItem.emplace(item, lista.size() - 1);
    c.MotivoRejeicaoComando = motivo(c.MotivoRejeicaoComando);
    if (valorTitulo != 0) c.VALORTITULO = valorTitulo;
  }
};

void PreencheConflito(TClasseBase& linha, const TRetorno& c, std::int64_t codigoRetorno) {
  linha.SetCampo("NUMERODOCUMENTO", c.NumeroDocumento);
  linha.SetCampo("PAGAMENTO", c.Pagamento.IsZero() ? Variant() : Variant(c.Pagamento));
  linha.SetCampo("SITUACAORETORNO", c.SituacaoRetorno ? std::string(1, c.SituacaoRetorno) : std::string());
  linha.SetCampo("NOSSONUMERO", c.NossoNumero);
  linha.SetCampo("SEUNUMERO", c.SeuNumero);
  linha.SetCampo("VALORDOCUMENTO", c.ValorDocumento);
  linha.SetCampo("VALORRECEBIDO", c.ValorRecebido);
  linha.SetCampo("VALORACRESCIMO", c.ValorAcrescimo);
  linha.SetCampo("VALORDESCONTO", c.ValorDesconto);
  // The column holds 100 characters; a longer bank text must not fail the whole file.
  linha.SetCampo("MOTIVO", QString::fromStdString(c.MotivoRejeicaoComando).left(100).toStdString());
  linha.SetCampo("CODRETORNO", codigoRetorno);
  linha.SetCampo("VENCIMENTO", c.Vencimento);
}

// A slip column as the mapping names it.
std::string Coluna(const TClasseBase& classe, std::string_view campo) {
  const auto* c = classe.CampoByName(campo);
  if (!c) throw qv::core::AppError("Campo " + std::string(campo) + " da classe " + classe.NomeClasse() + " não localizado");
  return c->NomeBancoDados();
}

}  // namespace

void TBoletoUtil::SetSeletoresRetorno(SeletoresRetorno s) { SeletoresInstalados() = std::move(s); }
const TBoletoUtil::SeletoresRetorno& TBoletoUtil::Seletores() { return SeletoresInstalados(); }
void TBoletoUtil::SetProcessaRetorno(ProcessaRetorno f) { ProcessaInstalado() = std::move(f); }

void TBoletoUtil::Execute(TOperacao pOperacao) {
  if (pOperacao != TOperacao::ToRetorno)
    throw qv::core::AppError("Esta operação com boletos não está disponível nesta instalação.");
  const ProcessaRetorno& processa = ProcessaInstalado();
  if (!processa) throw qv::core::AppError("O processamento de retorno não está disponível nesta instalação.");
  processa(*this);
}

std::vector<TRetorno> TBoletoUtil::LerRetornoBanco(std::string_view conteudo) {
  ConfiguraBancoConta();
  ConfiguraCedenteConta();
  auto& motor = e_->motor;
  motor.LayoutRemessa = Configuracao().GetCampo("CNAB").AsString() == "240" ? qv::boleto::TLayoutRemessa::c240
                                                                             : qv::boleto::TLayoutRemessa::c400;
  motor.ListadeBoletos().clear();
  motor.LerRetorno(conteudo);
  std::vector<TRetorno> itens;
  itens.reserve(motor.ListadeBoletos().size());
  for (const auto& t : motor.ListadeBoletos()) itens.emplace_back(*t);
  return itens;
}

void TBoletoUtil::ExigeContaRetorno() {
  if (!e_ || Int(Conta().GetCampo("CODIGO")) <= 0)
    throw qv::core::AppError("Selecione a conta do arquivo de retorno.");
}

TPlanoRetorno TBoletoUtil::LeRetorno(const std::string& caminho) {
  ExigeContaRetorno();
  std::error_code erro;
  if (caminho.empty() || !std::filesystem::is_regular_file(caminho, erro))
    API::raiseException("Atenção", "Arquivo não localizado!");
  TPlanoRetorno plano;
  plano.caminho = caminho;
  // The file is read once: the digest that recognises it is of the bytes the engine reads, so a file
  // changed in between cannot pass as the one recognised.
  const std::string conteudo = LeArquivo(caminho);
  plano.hash = API::MD5DoTexto(conteudo);
  TRetornoCobranca anterior;
  anterior.SetFiltro("HASH", qv::core::tcIgual, Variant(plano.hash));
  if (anterior.Read() && Int(anterior.GetCampo("CODIGO")) > 0) {
    plano.codigoAnterior = Int(anterior.GetCampo("CODIGO"));
    plano.processadoEm = Dia(anterior.GetCampo("DATACOBRANCA"));
  }
  plano.itens = LerRetornoBanco(conteudo);
  if (plano.itens.empty()) API::raiseException("Atenção", "Não existe registros neste arquivo!");
  return plano;
}

void TBoletoUtil::LocalizaTitulos(TPlanoRetorno& plano) {
  const std::vector<TRetorno>& itens = plano.itens;
  plano.conflitos.clear();
  plano.totais = {};
  Conflitos conflitos{plano.conflitos, {}};
  TotaisRetorno& totais = plano.totais;
  // An item without a valid nosso número is a conflict only: it settles nothing and writes no number or status.
  plano.valido.assign(itens.size(), false);
  std::vector<std::int64_t> seus;
  for (std::size_t i = 0; i < itens.size(); ++i) {
    if (!NumeroRetorno(itens[i].NossoNumero)) {
      conflitos.Marca(i, itens[i], MotivoNossoNumeroInvalido);
      continue;
    }
    plano.valido[i] = true;
    if (const auto seu = NumeroRetorno(itens[i].SeuNumero); seu && std::find(seus.begin(), seus.end(), *seu) == seus.end())
      seus.push_back(*seu);
  }
  plano.titulos.clear();
  if (!seus.empty()) {
    TClasseBase consulta("TTituloReceber");
    consulta.SetFiltroLista("CODIGO", qv::core::tcIn, ListaCodigos(seus));
    consulta.SetFiltro("CODEMPRESA", qv::core::tcIgual, Variant(qv::core::EmpresaLogada()));
    plano.titulos = consulta.BDToList();
  }
  qv::core::TListaObjetos& titulos = plano.titulos;
  // Each item's title, found once: a file of thousands of items must not search the titles per item.
  std::map<std::int64_t, std::size_t> porCodigo;
  for (std::size_t k = 0; k < titulos.size(); ++k) porCodigo.emplace(Int(titulos[k]->GetCampo("CODIGO")), k);
  std::vector<std::vector<std::size_t>> itensDoTitulo(titulos.size());
  std::vector<bool> encontrado(itens.size(), false);
  for (std::size_t i = 0; i < itens.size(); ++i) {
    const auto seu = NumeroRetorno(itens[i].SeuNumero);
    const auto achado = seu ? porCodigo.find(*seu) : porCodigo.end();
    if (achado == porCodigo.end()) continue;
    encontrado[i] = true;
    if (plano.valido[i]) itensDoTitulo[achado->second].push_back(i);
  }
  for (std::size_t i = 0; i < itens.size(); ++i) {
    if (encontrado[i]) continue;
    conflitos.Marca(i, itens[i], MotivoTituloNaoLocalizado);
    totais.valorRecebido += itens[i].ValorRecebido;
    ++totais.naoEncontrados;
  }
  if (titulos.empty()) API::raiseException("Atenção", "Não foram encontrados os títulos contidos neste arquivo!");

  // The items applied in memory, title by title in the server's order and each title's items in file
  // order, so that what the file settles is known before anything is written.
  plano.statusLido.clear();
  plano.alterado.assign(titulos.size(), false);
  plano.liquidado.assign(titulos.size(), false);
  for (std::size_t k = 0; k < titulos.size(); ++k) {
    auto& titulo = *titulos[k];
    plano.statusLido.push_back(titulo.GetCampo("STATUS").AsString());
    const Currency valor = titulo.GetCampo("VALOR").AsCurrency();
    for (const std::size_t i : itensDoTitulo[k]) {
      const auto& item = itens[i];
      const std::string status = titulo.GetCampo("STATUS").AsString();
      const auto a = AplicacaoDoRetorno(status.empty() ? 'A' : status[0], item, valor);
      if (a.liquida) {
        titulo.SetCampo("VALORRECEBIDO", item.ValorRecebido);
        // The account takes what the bank credited; the title is settled for what its payer paid.
        titulo.SetCampo("VALORDINHEIRO", item.ValorCreditado);
        // A bank settlement is all money in the account: an earlier receipt's credit or Pix left
        // on a reversed title would post a second movement and a customer credit.
        titulo.SetCampo("CREDITOUSOGERADO", Currency());
        titulo.SetCampo("VALORPIX", Currency());
        titulo.SetCampo("STATUS", "R");
        titulo.SetCampo("DESCONTO", item.ValorDesconto);
        titulo.SetCampo("ACRESCIMO", item.ValorAcrescimo);
        titulo.SetCampo("RECEBIMENTO", item.Pagamento.IsZero() ? qv::data::Date::Hoje() : item.Pagamento);
        titulo.SetCampo("CODCONTARECEB", Conta().GetCampo("CODIGO"));
        plano.liquidado[k] = true;
        totais.creditado += item.ValorRecebido;
      }
      if (a.gravaNossoNumero) {
        titulo.SetCampo("NOSSONUMERO", std::string(qv::text::Apara(item.NossoNumero)));
        plano.alterado[k] = true;
      }
      if (!a.conflito.empty()) conflitos.Marca(i, item, [&](std::string_view) { return a.conflito; }, valor);
      totais.valorRecebido += titulo.GetCampo("VALORRECEBIDO").AsCurrency();
      totais.valorTitulos += valor;
      ++totais.registrados;
    }
  }
  for (std::size_t k = 0; k < titulos.size(); ++k)
    if (!plano.statusLido[k].empty() && titulos[k]->GetCampo("STATUS").AsString() != plano.statusLido[k])
      ++totais.processados;
  totais.titulosRetorno = static_cast<std::int64_t>(itens.size());
  totais.titulos = static_cast<std::int64_t>(titulos.size());
  totais.conflitos = static_cast<std::int64_t>(plano.conflitos.size());
}

TotaisRetorno TBoletoUtil::AplicaRetorno(TPlanoRetorno& plano, std::int64_t centroCusto, std::int64_t planoConta) {
  const std::vector<TRetorno>& itens = plano.itens;
  qv::core::TListaObjetos& titulos = plano.titulos;
  TotaisRetorno totais = plano.totais;
  for (std::size_t k = 0; k < titulos.size(); ++k) {
    if (!plano.liquidado[k]) continue;
    titulos[k]->SetCampo("CODPLANOCONTA", planoConta);
    titulos[k]->SetCampo("CODCENTROCUSTO", centroCusto);
  }
  // The account as its slips were stored: the engine's forms of its bank, agency and account.
  ConfiguraBancoConta();
  ConfiguraCedenteConta();
  const std::string compensacao = API::strzero(std::to_string(e_->motor.Banco().Numero()), 3),
                    agencia = e_->motor.Cedente().Agencia(), numeroConta = e_->motor.Cedente().Conta();
  const std::int64_t codigoRetorno =
      plano.codigoAnterior > 0
          ? plano.codigoAnterior
          : qv::core::TDAOConexao::Instancia()->TiraChaves("financeiro.retorno_cobranca", 1, "TRetornoCobranca").at(0);

  // The receipts the settlements post take their keys in the batch's own request.
  auto& gw = qv::core::GatewaySQL();
  qv::core::EmLote("TBoletoUtil", [&] {
    // Another workstation settling one of these titles meanwhile fails this batch whole. One
    // statement checks them all, in code order, so two batches lock shared titles alike.
    std::vector<std::int64_t> aLiquidar;
    for (std::size_t k = 0; k < titulos.size(); ++k)
      if (plano.liquidado[k]) aLiquidar.push_back(Int(titulos[k]->GetCampo("CODIGO")));
    std::sort(aLiquidar.begin(), aLiquidar.end());
    if (!aLiquidar.empty()) {
      std::string codigos;
      for (const auto c : aLiquidar) codigos += (codigos.empty() ? "" : ",") + std::to_string(c);
      gw.Executa("SELECT count(financeiro.exige_situacao_titulo(c, ARRAY['A','P'])) FROM unnest(ARRAY[" + codigos +
                     "]::bigint[]) AS c",
                 "TTituloReceber");
    }
    // The title's own update posts the receipt to the account.
    for (std::size_t k = 0; k < titulos.size(); ++k)
      if (plano.alterado[k]) titulos[k]->Atualiza();

    TRetornoCobranca retorno;
    const bool existe = retorno.Read(std::to_string(codigoRetorno)) && Int(retorno.GetCampo("CODIGO")) > 0;
    totais.processadosAntes = existe ? Int(retorno.GetCampo("QTDEPROCESSADOS")) : 0;
    retorno.SetCampo("CODIGO", codigoRetorno);
    retorno.SetCampo("ARQUIVO", ArquivoRetornoGravado(plano.caminho));
    retorno.SetCampo("HASH", plano.hash);
    retorno.SetCampo("QTDETITULOSRETORNO", totais.titulosRetorno);
    retorno.SetCampo("QTDETITULOS", totais.titulos);
    retorno.SetCampo("QTDEPROCESSADOS", totais.processados + totais.processadosAntes);
    retorno.SetCampo("VALORTITULOS", totais.valorTitulos);
    retorno.SetCampo("VALORRECEBIDO", totais.valorRecebido);
    retorno.SetCampo("DATACOBRANCA", qv::data::Date::Hoje());
    if (existe)
      retorno.Atualiza();
    else
      retorno.Insere();

    // Conflict rows of an earlier processing of the file are replaced by those of the same nosso
    // número; the others are added.
    TRetornoConflito anteriores;
    anteriores.SetFiltro("CODRETORNO", qv::core::tcIgual, Variant(codigoRetorno));
    const auto linhas = anteriores.BDToList();
    std::vector<std::string> notados;
    for (const auto& linha : linhas) {
      const std::string nosso(qv::text::Apara(linha->GetCampo("NOSSONUMERO").AsString()));
      notados.push_back(nosso);
      bool mudou = false;
      for (const auto& c : plano.conflitos)
        if (qv::text::Apara(c.NossoNumero) == nosso) {
          PreencheConflito(*linha, c, codigoRetorno);
          mudou = true;
        }
      if (mudou) linha->Atualiza();
    }
    for (const auto& c : plano.conflitos) {
      if (std::find(notados.begin(), notados.end(), std::string(qv::text::Apara(c.NossoNumero))) != notados.end())
        continue;
      TRetornoConflito novo;
      PreencheConflito(novo, c, codigoRetorno);
      novo.Insere();
    }

    // The slips take each item's letter, the last item of a slip last. Seu and nosso número are
    // compared as numbers, the way the titles were found. Where the bank issues the number, the
    // stored slip still has ours and no slip matches the pair: the title's live slip of this
    // account then takes the item's letter and the bank's number, or it would stay open forever.
    // A slip named by one item only takes it with the others in one statement; the items of a slip
    // named more than once go one by one, in file order. Table and columns are the mapping's.
    const TBoleto boleto;
    const std::string tabela = boleto.TabelaPropria(), status = Coluna(boleto, "STATUS"),
                      retornoCol = Coluna(boleto, "CODRETCOBRANCA"), nossoCol = Coluna(boleto, "NOSSONUMERO"),
                      empresaCol = Coluna(boleto, "CODEMPRESA"), seuCol = Coluna(boleto, "SEUNUMERO"),
                      compensacaoCol = Coluna(boleto, "COMPENSACAO"), agenciaCol = Coluna(boleto, "AGENCIA"),
                      contaCol = Coluna(boleto, "CONTA");
    const std::string empresa = std::to_string(qv::core::EmpresaLogada());
    const auto atualiza = [&](const std::string& origem, const std::string& seu, const std::string& nosso,
                              const std::string& letra, const std::string& texto) {
      const auto par = [&](const char* b) {
        return std::string("(CASE WHEN TRIM(") + b + nossoCol + ") ~ '^[0-9]{1,18}$' THEN TRIM(" + b + nossoCol +
               ")::bigint END) = " + nosso;
      };
      const auto doTitulo = [&](const char* b) {
        return std::string(b) + empresaCol + " = " + empresa + " AND " + b + seuCol + " = " + seu;
      };
      gw.Executa("UPDATE " + tabela + " b SET " + status + " = " + letra + ", " + retornoCol + " = " +
                     std::to_string(codigoRetorno) + ", " + nossoCol + " = CASE WHEN " + par("b.") + " THEN b." +
                     nossoCol + " ELSE " + texto + " END" + origem + " WHERE " + doTitulo("b.") + " AND (" + par("b.") +
                     " OR (b." + status + " IN ('A', 'P') AND b." + compensacaoCol + " = " +
                     qv::core::SqlTexto(compensacao) + " AND b." + agenciaCol + " = " + qv::core::SqlTexto(agencia) +
                     " AND b." + contaCol + " = " + qv::core::SqlTexto(numeroConta) + " AND NOT EXISTS (SELECT 1 FROM " +
                     tabela + " o WHERE " + doTitulo("o.") + " AND " + par("o.") + ")))",
                 "TBoleto");
    };
    std::map<std::int64_t, int> itensDoSeu;
    for (std::size_t i = 0; i < itens.size(); ++i)
      if (const auto seu = NumeroRetorno(itens[i].SeuNumero); plano.valido[i] && seu) ++itensDoSeu[*seu];
    std::string lote;
    int noLote = 0;
    const auto gravaLote = [&] {
      if (noLote == 0) return;
      atualiza(" FROM (VALUES " + lote + ") AS v(seu, nosso, letra, texto)", "v.seu", "v.nosso", "v.letra", "v.texto");
      lote.clear();
      noLote = 0;
    };
    for (std::size_t i = 0; i < itens.size(); ++i) {
      const auto seu = NumeroRetorno(itens[i].SeuNumero);
      const auto nosso = NumeroRetorno(itens[i].NossoNumero);
      if (!plano.valido[i] || !seu || !nosso || !itens[i].SituacaoRetorno) continue;
      const std::string letra = qv::core::SqlTexto(std::string(1, itens[i].SituacaoRetorno));
      const std::string texto = qv::core::SqlTexto(std::string(qv::text::Apara(itens[i].NossoNumero)).substr(0, 20));
      if (itensDoSeu[*seu] > 1) {
        atualiza("", std::to_string(*seu), std::to_string(*nosso), letra, texto);
        continue;
      }
      lote += std::string(noLote ? ", " : "") + "(" + std::to_string(*seu) + "::bigint, " + std::to_string(*nosso) +
              "::bigint, " + letra + "::text, " + texto + "::text)";
      if (++noLote == 1000) gravaLote();
    }
    gravaLote();
  }, "O retorno não foi gravado.");
  return totais;
}

}  // namespace qv::finance::boletos
