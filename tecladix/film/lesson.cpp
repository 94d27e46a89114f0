#include "tecladix/film/lesson.h"

#include <algorithm>
#include <array>

#include "tecladix/core/ansi_text.h"
#include "tecladix/core/keyboard_map.h"

namespace tecladix::film {

namespace {

struct Scene {
    AnsiText<200> caption;
    std::string_view line;  // typed in the scene (Windows-1252), after the caption was read
    std::size_t holdTicks;  // time to read the caption, and to look at the line once typed
    bool homeRow = false;
};

// Sources are UTF-8; AnsiText turns each caption into Windows-1252 while compiling.
constexpr std::array<Scene, 9> kScenes = {{
    {"Bem-vindo ao Tecladix 2.0! Este filme mostra como aprender a digitar com o curso.", {}, 40},
    {"Coloque os dedos na fileira do meio: A, S, D e F com a mão esquerda; J, K, L e Ç com a direita. "
     "Os polegares ficam na barra de espaço.",
     {},
     60,
     true},
    {"Primeiro cadastre-se: clique em \"Cadastrar Novo Usuário\", digite o seu nome e escolha uma senha.", {}, 50},
    {"Escolha um módulo e clique em \"Iniciar 1º Exercício\". Selecione o seu nome e digite a sua senha.", {}, 50},
    {"Copie o texto mostrado, letra por letra, sem olhar para o teclado. Cada dedo volta sempre à sua tecla.",
     "a fada salsa da sala", 20, true},
    {"Cada tecla é tocada pelo dedo mais próximo. A tecla acesa mostra qual dedo usar.", "o gato jogou a bola", 20},
    {"Ao terminar, o programa mostra o seu tempo e os seus erros. Se você for aprovado, siga para o próximo "
     "exercício.",
     {},
     50},
    {"Use \"Gravar no HD\" para guardar o ponto em que parou e \"Continuar Anterior\" para voltar a ele.", {}, 50},
    {"Fim da demonstração. Bons estudos!", {}, 30},
}};

std::size_t SceneTicks(const Scene& scene) { return scene.holdTicks + scene.line.size() * kTicksPerLetter; }

// Home keys, left little finger to right little finger, then the thumbs' space bar.
constexpr std::string_view kHomeKeys = "ASDFJKL\xc7 ";

}  // namespace

int FingerOf(char key) {
    if (key == ' ') return kThumbs;
    // Each row's keys from the left, by finger: the index fingers take two columns each.
    static constexpr int kColumns[10] = {0, 1, 2, 3, 3, 4, 4, 5, 6, 7};
    for (const std::string_view row : kKeyboardRows) {
        const auto at = row.find(key);
        if (at != std::string_view::npos && at < 10) return kColumns[at];
    }
    return -1;
}

char HomeKeyOf(int finger) {
    if (finger < 0 || finger >= kFingerCount) return 0;
    return kHomeKeys[static_cast<std::size_t>(finger)];
}

std::size_t SceneCount() { return kScenes.size(); }

std::size_t LessonTicks() {
    std::size_t total = 0;
    for (const Scene& scene : kScenes) total += SceneTicks(scene);
    return total;
}

Frame FrameAt(std::size_t tick) {
    Frame frame;
    std::size_t start = 0;
    std::size_t index = 0;
    for (; index < kScenes.size(); ++index) {
        const std::size_t length = SceneTicks(kScenes[index]);
        if (tick < start + length) break;
        start += length;
    }
    frame.finished = index == kScenes.size();
    if (frame.finished) {
        index = kScenes.size() - 1;
        start = LessonTicks() - SceneTicks(kScenes[index]);
        tick = LessonTicks() - 1;
    }
    const Scene& scene = kScenes[index];
    frame.scene = index;
    frame.caption = scene.caption.view();
    frame.line = scene.line;
    frame.homeRow = scene.homeRow;
    // The caption is read first (half the hold), then the letters come, then the line rests.
    const std::size_t into = tick - start;
    const std::size_t typingStart = scene.holdTicks / 2;
    if (into < typingStart || scene.line.empty()) {
        frame.typed = 0;
    } else {
        const std::size_t typing = into - typingStart;
        frame.typed = std::min(scene.line.size(), typing / kTicksPerLetter + 1);
        // The key stays lit for the first half of its letter's time.
        if (typing / kTicksPerLetter < scene.line.size() && typing % kTicksPerLetter < kTicksPerLetter / 2)
            frame.key = KeyOf(static_cast<unsigned char>(scene.line[typing / kTicksPerLetter]));
    }
    if (frame.finished) frame.key = 0;
    return frame;
}

}  // namespace tecladix::film
