// A bank return file settles the receivable titles it names. Everything the file brings reaches
// the server as integers or through the records' own fields, and one processing is one commit.
#include "finance/boletos/Retorno.h"

#include <QString>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "bankslips/Banco.h"
#include "bankslips/Enumeracoes.h"
#include "bankslips/Titulo.h"
#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/Filtro.h"
#include "core/data/GatewaySQL.h"
#include "core/net/Sessao.h"
#include "finance/boletos/BoletoUtil.h"
#include "finance/boletos/EstadoBoletoUtil.h"
#include "finance/Lancamento.h"
#include "platform/ui/UiService.h"

namespace qv::finance::boletos {

using qv::core::API;
using qv::core::TClasseBase;
using qv::core::Variant;
using qv::data::Currency;

std::optional<std::int64_t> NumeroRetorno(std::string_view texto) {
  texto = qv::text::Apara(texto);
  std::int64_t n = 0;
  const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), n);
  if (texto.empty() || erro != std::errc() || fim != texto.data() + texto.size() || n <= 0) return std::nullopt;
  return n;
}

std::string MotivoNossoNumeroInvalido(std::string_view anterior) {
  return "Nosso Número Inválido." + std::string(qv::text::Apara(anterior));
}

std::string MotivoTituloNaoLocalizado(std::string_view anterior) {
  return "Título não localizado." + std::string(qv::text::Apara(anterior));
}

namespace {

std::string StatusInvalido(const char* palavra, const TRetorno& item) {
  return std::string("Status inválido, status atual título: ") + palavra +
         ". Motivo rejeição remessa: " + std::string(qv::text::Apara(item.DescricaoMotivoRejeicaoComando)) + ".";
}

}  // namespace

AplicacaoRetorno AplicacaoDoRetorno(char statusTitulo, const TRetorno& item, Currency valorTitulo) {
  AplicacaoRetorno a;
  if (statusTitulo == 'R') {
    a.conflito = "Título Reprocessado, status atual:R" + std::string(qv::text::Apara(item.MotivoRejeicaoComando)) + ".";
    return a;
  }
  if (statusTitulo != 'A' && statusTitulo != 'P') {
    a.conflito = StatusInvalido(statusTitulo == 'B' ? "Baixado" : "Aberto", item);
    return a;
  }
  switch (item.SituacaoRetorno) {
    case 'R':
      // A liquidation without an amount would close the title with nothing posted to the account.
      if (item.ValorRecebido <= 0) {
        a.conflito = "Valor recebido não informado pelo banco.";
        return a;
      }
      a.liquida = a.gravaNossoNumero = true;
      if (item.ValorRecebido < valorTitulo) a.conflito = "Valor recebido menor que o valor do título.";
      return a;
    case 'P':
      a.gravaNossoNumero = true;
      return a;
    case 'B':
    case 'X':
      a.gravaNossoNumero = true;
      a.conflito = StatusInvalido("Aberto", item);
      return a;
    default:
      return a;
  }
}

std::string ArquivoRetornoGravado(std::string_view caminho) {
  const auto ied = caminho.find("IED");
  std::string_view parte = ied == std::string_view::npos ? caminho : caminho.substr(ied);
  // The column holds 100 characters, not bytes: count code points and never split one.
  std::size_t inicio = parte.size();
  for (int n = 0; inicio > 0 && n < 100; ++n) {
    --inicio;
    while (inicio > 0 && (static_cast<unsigned char>(parte[inicio]) & 0xC0) == 0x80) --inicio;
  }
  return std::string(parte.substr(inicio));
}

std::string ResumoRetorno(const TotaisRetorno& t) {
  const auto linha = [](std::string rotulo, const std::string& valor) {
    // Labels padded so that every value starts in column 20 (characters, not bytes).
    const auto largura = QString::fromStdString(rotulo).size();
    if (largura < 19) rotulo.append(static_cast<std::size_t>(19 - largura), ' ');
    return rotulo + valor;
  };
  const std::string linhas[] = {
      linha("Total Títulos:", std::to_string(t.titulosRetorno)),
      linha("Encontrados:", std::to_string(t.titulos)),
      linha("Conflitos:", std::to_string(t.conflitos)),
      linha("Processados:", std::to_string(t.processados)),
      linha("Não Processados:", std::to_string(t.titulos - t.processados)),
      linha("Não Encontrados:", std::to_string(t.naoEncontrados)),
      linha("Registrados:", std::to_string(t.registrados)),
      linha("Não Registrados:", std::to_string(t.naoRegistrados)),
      linha("Valor dos Títulos:", t.valorTitulos.Formata(2)),
      linha("Valor Recebido:", t.valorRecebido.Formata(2)),
  };
  std::string r;
  for (const auto& l : linhas) r += (r.empty() ? "" : "\n") + l;
  return r;
}

namespace {

TBoletoUtil::SeletoresRetorno& Seletores() {
  static TBoletoUtil::SeletoresRetorno s;
  return s;
}

bool Pergunta(const std::string& texto) {
  return qv::ui::service().message(qv::ui::MessageKind::Question, QString::fromStdString(texto));
}

std::string LeArquivo(const std::filesystem::path& caminho) {
  std::ifstream f(caminho, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  if (!f && !f.eof()) throw qv::core::AppError("Não foi possível ler o arquivo " + caminho.string() + ".");
  return s.str();
}

// One conflict per item: an item flagged twice keeps both motives, the later first.
struct Conflitos {
  std::vector<TRetorno> lista;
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

}  // namespace

void TBoletoUtil::SetSeletoresRetorno(SeletoresRetorno s) { Seletores() = std::move(s); }

void TBoletoUtil::Execute(TOperacao pOperacao) {
  if (pOperacao != TOperacao::ToRetorno)
    throw qv::core::AppError("Esta operação com boletos não está disponível nesta instalação.");
  qv::ui::EsperaAberta espera("Aguarde, Processando Boletos ...");
  TrataRetorno();
}

std::vector<TRetorno> TBoletoUtil::LerRetornoBanco(std::string_view conteudo) {
  ConfiguraBancoConta();
  ConfiguraCedenteConta();
  auto& motor = e_->motor;
  motor.LayoutRemessa = Configuracao().GetCampo("CNAB").AsString() == "240" ? qv::boleto::TZIRoLayoutRemessa::c240
                                                                             : qv::boleto::TZIRoLayoutRemessa::c400;
  motor.ListadeBoletos().clear();
  // The bytes the digest was taken of are the bytes read: a file changed in between cannot pass
  // as the one recognised.
  motor.LerRetorno(conteudo);
  std::vector<TRetorno> itens;
  itens.reserve(motor.ListadeBoletos().size());
  for (const auto& t : motor.ListadeBoletos()) itens.emplace_back(*t);
  return itens;
}

void TBoletoUtil::TrataRetorno() {
  if (!e_ || Int(Conta().GetCampo("CODIGO")) <= 0)
    throw qv::core::AppError("Selecione a conta do arquivo de retorno.");
  auto& s = Seletores();
  if (!s.arquivo || !s.centroCusto || !s.planoConta)
    throw qv::core::AppError("O processamento de retorno não está disponível nesta instalação.");
  qv::ui::EsperaAberta espera("Processando títulos, Aguarde...");

  // The file, recognised by its digest.
  const std::string caminho = s.arquivo();
  std::error_code erro;
  if (caminho.empty() || !std::filesystem::is_regular_file(caminho, erro))
    API::raiseException("Atenção", "Arquivo não localizado!");
  const std::string conteudo = LeArquivo(caminho);
  const std::string hash = API::MD5DoArquivo(caminho);
  TRetornoCobranca anterior;
  anterior.SetFiltro("HASH", qv::core::tcIgual, Variant(hash));
  const bool reprocessa = anterior.Read() && Int(anterior.GetCampo("CODIGO")) > 0;
  if (reprocessa && !Pergunta("Arquivo já processado em " + Dia(anterior.GetCampo("DATACOBRANCA")).ToString() +
                              ".Deseja Reprocessar?"))
    throw qv::core::SilentAbort();
  // The account as its slips were stored: the engine's forms of its bank, agency and account,
  // taken before the file is read into the engine.
  ConfiguraBancoConta();
  ConfiguraCedenteConta();
  const std::string compensacao = API::strzero(std::to_string(e_->motor.Banco().Numero()), 3),
                    agencia = e_->motor.Cedente().Agencia(), numeroConta = e_->motor.Cedente().Conta();
  std::vector<TRetorno> itens = LerRetornoBanco(conteudo);
  if (itens.empty()) API::raiseException("Atenção", "Não existe registros neste arquivo!");
  if (!Pergunta("Arquivo:" + caminho + " possui :" + std::to_string(itens.size()) + " a serem processados! Confirma?"))
    throw qv::core::SilentAbort();

  // The titles the items name. An item without a valid nosso número is a conflict only: it settles
  // nothing and writes no number or status.
  Conflitos conflitos;
  TotaisRetorno totais;
  std::vector<bool> valido(itens.size(), false);
  std::vector<std::int64_t> seus;
  for (std::size_t i = 0; i < itens.size(); ++i) {
    if (!NumeroRetorno(itens[i].NossoNumero)) {
      conflitos.Marca(i, itens[i], MotivoNossoNumeroInvalido);
      continue;
    }
    valido[i] = true;
    if (const auto seu = NumeroRetorno(itens[i].SeuNumero); seu && std::find(seus.begin(), seus.end(), *seu) == seus.end())
      seus.push_back(*seu);
  }
  qv::core::TListaObjetos titulos;
  if (!seus.empty()) {
    TClasseBase consulta("TTituloReceber");
    consulta.SetFiltroLista("CODIGO", qv::core::tcIn, ListaCodigos(seus));
    consulta.SetFiltro("CODEMPRESA", qv::core::tcIgual, Variant(qv::core::EmpresaLogada()));
    titulos = consulta.BDToList();
  }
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
    if (valido[i]) itensDoTitulo[achado->second].push_back(i);
  }
  for (std::size_t i = 0; i < itens.size(); ++i) {
    if (encontrado[i]) continue;
    conflitos.Marca(i, itens[i], MotivoTituloNaoLocalizado);
    totais.valorRecebido += itens[i].ValorRecebido;
    ++totais.naoEncontrados;
  }
  if (titulos.empty()) API::raiseException("Atenção", "Não foram encontrados os títulos contidos neste arquivo!");

  // Asked before anything is queued: cancelling either ends the processing with nothing written.
  const std::int64_t centroCusto = s.centroCusto();
  if (centroCusto <= 0) throw qv::core::SilentAbort();
  const std::int64_t planoConta = s.planoConta();
  if (planoConta <= 0) throw qv::core::SilentAbort();

  const std::int64_t codigoRetorno =
      reprocessa ? Int(anterior.GetCampo("CODIGO"))
                 : qv::core::TDAOConexao::Instancia()
                       ->GetGenerator(" select nextval ('financeiro.retorno_cobranca_ret_cd_retorno_cobranca_seq') ",
                                      "TRetornoCobranca")
                       .AsInt64();

  // The items applied in memory, title by title in the server's order and each title's items in
  // file order, so that the titles to be settled are known before the batch is opened.
  std::vector<std::string> statusLido;
  std::vector<bool> alterado(titulos.size(), false), liquidado(titulos.size(), false);
  for (std::size_t k = 0; k < titulos.size(); ++k) {
    auto& titulo = *titulos[k];
    statusLido.push_back(titulo.GetCampo("STATUS").AsString());
    const Currency valor = titulo.GetCampo("VALOR").AsCurrency();
    for (const std::size_t i : itensDoTitulo[k]) {
      const auto& item = itens[i];
      const std::string status = titulo.GetCampo("STATUS").AsString();
      const auto a = AplicacaoDoRetorno(status.empty() ? 'A' : status[0], item, valor);
      if (a.liquida) {
        titulo.SetCampo("VALORRECEBIDO", item.ValorRecebido);
        titulo.SetCampo("VALORDINHEIRO", item.ValorRecebido);
        // A bank settlement is all money in the account: an earlier receipt's credit or Pix left
        // on a reversed title would post a second movement and a customer credit.
        titulo.SetCampo("CREDITOUSOGERADO", Currency());
        titulo.SetCampo("VALORPIX", Currency());
        titulo.SetCampo("STATUS", "R");
        titulo.SetCampo("DESCONTO", item.ValorDesconto);
        titulo.SetCampo("ACRESCIMO", item.ValorAcrescimo);
        titulo.SetCampo("RECEBIMENTO", item.Pagamento.IsZero() ? qv::data::Date::Hoje() : item.Pagamento);
        titulo.SetCampo("CODPLANOCONTA", planoConta);
        titulo.SetCampo("CODCENTROCUSTO", centroCusto);
        titulo.SetCampo("CODCONTARECEB", Conta().GetCampo("CODIGO"));
        liquidado[k] = true;
      }
      if (a.gravaNossoNumero) {
        titulo.SetCampo("NOSSONUMERO", std::string(qv::text::Apara(item.NossoNumero)));
        alterado[k] = true;
      }
      if (!a.conflito.empty()) conflitos.Marca(i, item, [&](std::string_view) { return a.conflito; }, valor);
      totais.valorRecebido += titulo.GetCampo("VALORRECEBIDO").AsCurrency();
      totais.valorTitulos += valor;
      ++totais.registrados;
    }
  }
  for (std::size_t k = 0; k < titulos.size(); ++k)
    if (!statusLido[k].empty() && titulos[k]->GetCampo("STATUS").AsString() != statusLido[k]) ++totais.processados;

  // One request for the keys of every receipt the settlements post.
  const qv::finance::ReservaChavesMovimento chaves(
      static_cast<int>(std::count(liquidado.begin(), liquidado.end(), true)));
  auto& gw = qv::core::GatewaySQL();
  gw.AbreTransacaoWeb();
  try {
    // Another workstation settling one of these titles meanwhile fails this batch whole. One
    // statement checks them all, in code order, so two batches lock shared titles alike.
    std::vector<std::int64_t> aLiquidar;
    for (std::size_t k = 0; k < titulos.size(); ++k)
      if (liquidado[k]) aLiquidar.push_back(Int(titulos[k]->GetCampo("CODIGO")));
    std::sort(aLiquidar.begin(), aLiquidar.end());
    if (!aLiquidar.empty()) {
      std::string codigos;
      for (const auto c : aLiquidar) codigos += (codigos.empty() ? "" : ",") + std::to_string(c);
      gw.Executa("SELECT count(financeiro.exige_situacao_titulo(c, ARRAY['A','P'])) FROM unnest(ARRAY[" + codigos +
                     "]::integer[]) AS c",
                 "TTituloReceber");
    }
    // The title's own update posts the receipt to the account.
    for (std::size_t k = 0; k < titulos.size(); ++k)
      if (alterado[k]) titulos[k]->Atualiza();

    TRetornoCobranca retorno;
    const bool existe = retorno.Read(std::to_string(codigoRetorno)) && Int(retorno.GetCampo("CODIGO")) > 0;
    totais.titulosRetorno = static_cast<std::int64_t>(itens.size());
    totais.titulos = static_cast<std::int64_t>(titulos.size());
    totais.processados += existe ? Int(retorno.GetCampo("QTDEPROCESSADOS")) : 0;
    totais.conflitos = static_cast<std::int64_t>(conflitos.lista.size());
    retorno.SetCampo("CODIGO", codigoRetorno);
    retorno.SetCampo("ARQUIVO", ArquivoRetornoGravado(caminho));
    retorno.SetCampo("HASH", hash);
    retorno.SetCampo("QTDETITULOSRETORNO", totais.titulosRetorno);
    retorno.SetCampo("QTDETITULOS", totais.titulos);
    retorno.SetCampo("QTDEPROCESSADOS", totais.processados);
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
      for (const auto& c : conflitos.lista)
        if (qv::text::Apara(c.NossoNumero) == nosso) {
          PreencheConflito(*linha, c, codigoRetorno);
          mudou = true;
        }
      if (mudou) linha->Atualiza();
    }
    for (const auto& c : conflitos.lista) {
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
    // named more than once go one by one, in file order.
    const std::string empresa = std::to_string(qv::core::EmpresaLogada());
    const auto atualiza = [&](const std::string& origem, const std::string& seu, const std::string& nosso,
                              const std::string& letra, const std::string& texto) {
      const auto par = [&](const char* b) {
        return std::string("(CASE WHEN TRIM(") + b + "bol_ds_nosso_numero) ~ '^[0-9]{1,18}$' THEN TRIM(" + b +
               "bol_ds_nosso_numero)::bigint END) = " + nosso;
      };
      const auto doTitulo = [&](const char* b) {
        return std::string(b) + "bol_cd_empresa = " + empresa + " AND " + b + "bol_cd_seu_numero = " + seu;
      };
      gw.Executa("UPDATE financeiro.boleto b SET bol_fl_situacao = " + letra + ", bol_cd_retorno_cobranca = " +
                     std::to_string(codigoRetorno) + ", bol_ds_nosso_numero = CASE WHEN " + par("b.") +
                     " THEN b.bol_ds_nosso_numero ELSE " + texto + " END" + origem + " WHERE " + doTitulo("b.") +
                     " AND (" + par("b.") + " OR (b.bol_fl_situacao IN ('A', 'P') AND b.bol_ds_compensacao_banco = " +
                     qv::core::SqlTexto(compensacao) + " AND b.bol_ds_agencia = " + qv::core::SqlTexto(agencia) +
                     " AND b.bol_ds_conta = " + qv::core::SqlTexto(numeroConta) +
                     " AND NOT EXISTS (SELECT 1 FROM financeiro.boleto o WHERE " + doTitulo("o.") + " AND " +
                     par("o.") + ")))",
                 "TBoleto");
    };
    std::map<std::int64_t, int> itensDoSeu;
    for (std::size_t i = 0; i < itens.size(); ++i)
      if (const auto seu = NumeroRetorno(itens[i].SeuNumero); valido[i] && seu) ++itensDoSeu[*seu];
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
      if (!valido[i] || !seu || !nosso || !itens[i].SituacaoRetorno) continue;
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
    if (!gw.ComiteWeb("TBoletoUtil")) throw qv::core::AppError("O retorno não foi gravado.");
  } catch (...) {
    if (gw.EmTransacao()) gw.RollbackWeb();
    throw;
  }
  // Shown only once it is true: a refused commit must not follow a summary of processed titles.
  qv::ui::service().message(qv::ui::MessageKind::Information, QString::fromStdString(ResumoRetorno(totais)));
}

}  // namespace qv::finance::boletos
