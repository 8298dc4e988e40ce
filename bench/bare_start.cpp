// The least a program of the game's kind does before its first screen: open a window with a
// renderer, load a font and one picture, draw one frame, and quit. bench/startup.sh times it
// against the game; it links SDL alone. With --idle it then waits for events until its window
// is closed (or it is killed): the floor of a still screen's CPU in bench/probe.sh.
//   bare_start PICTURE.png FONT.ttf [--idle]
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: bare_start PICTURE.png FONT.ttf\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return 1;
    TTF_Init();
    TTF_Font* font = TTF_OpenFont(argv[2], 32);
    SDL_Texture* picture = IMG_LoadTexture(renderer, argv[1]);
    SDL_Surface* s = font ? TTF_RenderUTF8_Blended(font, "Tonight's main event", SDL_Color{255, 255, 255, 255}) : nullptr;
    SDL_Texture* text = s ? SDL_CreateTextureFromSurface(renderer, s) : nullptr;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_SetRenderDrawColor(renderer, 20, 20, 30, 255);
    SDL_RenderClear(renderer);
    SDL_Rect dst{20, 100, 500, 500};
    if (picture) SDL_RenderCopy(renderer, picture, nullptr, &dst);
    if (text && s) {
        SDL_Rect t{20, 40, s->w, s->h};
        SDL_RenderCopy(renderer, text, nullptr, &t);
    }
    SDL_RenderPresent(renderer);
    if (argc > 3 && std::strcmp(argv[3], "--idle") == 0)
        while (SDL_WaitEvent(&e) && e.type != SDL_QUIT) {
        }
    if (s) SDL_FreeSurface(s);
    if (text) SDL_DestroyTexture(text);
    if (picture) SDL_DestroyTexture(picture);
    if (font) TTF_CloseFont(font);
    TTF_Quit();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
