#include "bankslips/tests/support/BancoFalso.h"

#include <algorithm>
#include <vector>

namespace qv::boleto::teste {

namespace {

std::string_view Col(std::string_view linha, TColunas c) {
  if (c.de < 1 || static_cast<std::size_t>(c.de) > linha.size()) return {};
  return linha.substr(static_cast<std::size_t>(c.de - 1), static_cast<std::size_t>(c.ate - c.de + 1));
}

std::vector<std::string_view> Linhas(std::string_view texto) {
  std::vector<std::string_view> linhas;
  while (!texto.empty()) {
    const std::size_t fim = texto.find("\r\n");
    linhas.push_back(texto.substr(0, fim));
    if (fim == std::string_view::npos) break;
    texto.remove_prefix(fim + 2);
  }
  return linhas;
}

}  // namespace

TLinhaRetorno& TLinhaRetorno::Coloca(int de, int ate, std::string_view valor) {
  std::string v(valor.substr(0, static_cast<std::size_t>(ate - de + 1)));
  v.resize(static_cast<std::size_t>(ate - de + 1), ' ');
  fLinha.replace(static_cast<std::size_t>(de - 1), v.size(), v);
  return *this;
}

TLinhaRetorno& TLinhaRetorno::Numero(int de, int ate, long long valor) {
  std::string v = std::to_string(valor);
  v.insert(0, static_cast<std::size_t>(std::max(0, ate - de + 1 - static_cast<int>(v.size()))), '0');
  return Coloca(de, ate, v);
}

const TMapaBanco400& MapaBradesco400() {
  static const TMapaBanco400 mapa = [] {
    TMapaBanco400 m;
    m.numero = "237";
    m.nome = "BRADESCO";
    m.remessa.nossoNumero = {71, 81};
    m.remessa.seuNumero = {38, 62};
    m.remessa.numeroDocumento = {111, 120};
    m.remessa.vencimento = {121, 126};
    m.remessa.valor = {127, 139};
    m.remessa.carteira = {22, 24};
    m.retorno.nossoNumero = {71, 81};
    m.retorno.seuNumero = {38, 62};
    m.retorno.numeroDocumento = {117, 126};
    m.retorno.ocorrencia = {109, 110};
    m.retorno.dataOcorrencia = {111, 116};
    m.retorno.vencimento = {147, 152};
    m.retorno.valor = {153, 165};
    m.retorno.valorPago = {254, 266};
    m.retorno.dataCredito = {296, 301};
    m.retorno.carteira = {22, 24};
    m.retorno.agencia = {25, 29};
    m.retorno.conta = {30, 36};
    m.retorno.contaDigito = {37, 37};
    m.retorno.motivos = {319, 328};
    return m;
  }();
  return mapa;
}

const TMapaBanco400& MapaItau400() {
  static const TMapaBanco400 mapa = [] {
    TMapaBanco400 m;
    m.numero = "341";
    m.nome = "BANCO ITAU SA";
    m.remessa.nossoNumero = {63, 70};
    m.remessa.seuNumero = {38, 62};
    m.remessa.numeroDocumento = {111, 120};
    m.remessa.vencimento = {121, 126};
    m.remessa.valor = {127, 139};
    m.remessa.carteira = {84, 86};
    m.retorno.nossoNumero = {63, 70};
    m.retorno.seuNumero = {38, 62};
    m.retorno.numeroDocumento = {117, 126};
    m.retorno.ocorrencia = {109, 110};
    m.retorno.dataOcorrencia = {111, 116};
    m.retorno.vencimento = {147, 152};
    m.retorno.valor = {153, 165};
    m.retorno.valorPago = {254, 266};
    m.retorno.dataCredito = {296, 301};
    m.retorno.carteira = {83, 85};
    // Columns Itaú's reader leaves alone.
    m.retorno.agencia = {18, 22};
    m.retorno.conta = {23, 29};
    m.retorno.contaDigito = {30, 30};
    m.retorno.motivos = {378, 387};
    return m;
  }();
  return mapa;
}

std::string RetornoDaRemessa400(std::string_view remessa, const TMapaBanco400& mapa, std::string_view ocorrencia,
                                qv::data::Date data) {
  const std::vector<std::string_view> linhas = Linhas(remessa);
  if (linhas.empty()) return {};
  const std::string_view header = linhas.front();
  const std::string dia = data.Formata("ddmmyy");
  std::string saida;
  TLinhaRetorno h(400);
  h.Coloca(1, 9, "02RETORNO").Coloca(10, 26, "01COBRANCA").Coloca(27, 46, Col(header, {27, 46}))
      .Coloca(47, 76, Col(header, {47, 76})).Coloca(77, 79, mapa.numero).Coloca(80, 94, mapa.nome)
      .Coloca(95, 100, dia).Coloca(109, 113, "00001").Coloca(380, 385, dia).Numero(395, 400, 1);
  saida += h.Linha() + "\r\n";
  int sequencia = 1;
  const bool pago = ocorrencia == "06";
  for (std::size_t i = 1; i + 1 < linhas.size(); ++i) {
    const std::string_view r = linhas[i];
    if (!r.starts_with('1')) continue;
    const auto& c = mapa.retorno;
    TLinhaRetorno d(400, ' ');
    d.Coloca(1, 1, "1").Coloca(2, 3, "02").Coloca(4, 17, "00000000000000")
        .Coloca(c.carteira.de, c.carteira.ate, Col(r, mapa.remessa.carteira))
        .Coloca(c.agencia.de, c.agencia.ate, Col(r, {25, 29}))
        .Coloca(c.conta.de, c.conta.ate, Col(r, {30, 36}))
        .Coloca(c.contaDigito.de, c.contaDigito.ate, Col(r, {37, 37}))
        .Coloca(c.seuNumero.de, c.seuNumero.ate, Col(r, mapa.remessa.seuNumero))
        .Coloca(c.nossoNumero.de, c.nossoNumero.ate, Col(r, mapa.remessa.nossoNumero))
        .Coloca(c.ocorrencia.de, c.ocorrencia.ate, ocorrencia)
        .Coloca(c.dataOcorrencia.de, c.dataOcorrencia.ate, dia)
        .Coloca(c.numeroDocumento.de, c.numeroDocumento.ate, Col(r, mapa.remessa.numeroDocumento))
        .Coloca(c.vencimento.de, c.vencimento.ate, Col(r, mapa.remessa.vencimento))
        .Coloca(c.valor.de, c.valor.ate, Col(r, mapa.remessa.valor))
        .Coloca(c.valorPago.de, c.valorPago.ate, pago ? Col(r, mapa.remessa.valor) : "0000000000000")
        .Coloca(c.dataCredito.de, c.dataCredito.ate, pago ? dia : "000000")
        .Coloca(c.motivos.de, c.motivos.ate, "0000000000")
        .Numero(395, 400, ++sequencia);
    saida += d.Linha() + "\r\n";
  }
  TLinhaRetorno t(400);
  t.Coloca(1, 4, "9201").Coloca(5, 7, mapa.numero).Numero(395, 400, ++sequencia);
  saida += t.Linha() + "\r\n";
  return saida;
}

}  // namespace qv::boleto::teste
